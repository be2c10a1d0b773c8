#pragma once
// The failure of writing an output, with a message for the user that names the target and the
// reason ("Não foi possível gravar o arquivo r.pdf: a pasta /x não existe").

#include <QString>
#include <stdexcept>

namespace pout {

class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The reason of a failed system call on path, in the module's words: "disco cheio", "a pasta
// … não existe", "… é uma pasta", "sem permissão para gravar em …", else the system's text.
QString reasonOf(int error, const QString& path);

// "Não foi possível gravar o arquivo TARGET: REASON".
[[noreturn]] void cannotWrite(const QString& target, const QString& reason);

}  // namespace pout
