#pragma once
// The failure of writing a workbook, with a message for the user that carries the spreadsheet
// library's own reason.

#include <QString>
#include <stdexcept>

namespace xlsx {

class XlsxError : public std::runtime_error {
public:
    explicit XlsxError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace xlsx
