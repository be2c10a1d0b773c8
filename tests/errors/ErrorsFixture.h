#pragma once
// The ERP database on one engine as the module's "Data_Base", with helpers to put posting
// inconsistencies in it, to fix the server's clock, and to act on a window shown modally.

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/host/HostFixture.h"

class ErrorsTest : public HostTest {
protected:
    // One inconsistency in the given table ("pendente" or "contabilizacao").
    void addInconsistency(const char* table, int company, const QDateTime& date, int key,
                          const QString& kind, const QString& document,
                          const QString& description) {
        exec(QStringLiteral("insert into norva_fis.inconsistencia_%1 (codigo_empresa, data, chave, "
                            "especie, documento, descricao_erro) values (:e, :d, :c, :k, :doc, :t)")
                 .arg(QLatin1String(table)),
             {{"e", pdb::ParamValue::fromInteger(company)},
              {"d", pdb::ParamValue::fromDateTime(date)},
              {"c", pdb::ParamValue::fromInteger(key)},
              {"k", pdb::ParamValue::fromText(kind)},
              {"doc", pdb::ParamValue::fromText(document)},
              {"t", pdb::ParamValue::fromText(description)}});
    }
    int count(const char* table) {
        return int(scalar(QStringLiteral("select count(*) from norva_fis.inconsistencia_%1")
                              .arg(QLatin1String(table))));
    }
    // The session's dual reports this moment as SYSDATE from now on: a temporary view comes
    // first in the name search on both engines.
    void fixServerClock(const QDateTime& at) {
        if (engine() == pdb::Engine::SQLite) {
            const double days = QDate(1899, 12, 30).daysTo(at.date()) +
                                at.time().msecsSinceStartOfDay() / 86400000.0;
            db->connection().executeNative(
                QStringLiteral("create temp view dual as select 'X' as dummy, %1 as sysdate, "
                               "'TESTE' as \"user\"")
                    .arg(days, 0, 'f', 8),
                {});
        } else {
            db->connection().executeNative(
                QStringLiteral("create temp view dual as select 'X'::varchar(1) as dummy, "
                               "timestamp(0) '%1' as sysdate, 'TESTE'::text as \"user\"")
                    .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                {});
        }
    }
};

// While alive, runs steps on each modal window that shows up, then closes the window if the
// steps did not; shown counts them. A window that should not appear is thus seen, not waited on.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> steps = {}) : steps_(std::move(steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    int shown = 0;

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || busy_) return;
        busy_ = true;
        ++shown;
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        if (steps_) steps_(modal);
        if (modal->isVisible()) modal->close();
        busy_ = false;
    }
    std::function<void(QWidget*)> steps_;
    QTimer timer_;
    bool busy_ = false;
};
