#pragma once
// The failure of loading, generating or printing a report, with a message for the user.

#include <QString>
#include <stdexcept>

namespace rpt {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace rpt
