#pragma once

#include <QString>

#include <exception>

namespace platform {

// The one error type of the program. Failing file, picture and media steps raise it;
// the handler guard shows its text in the error box.
class QuizError : public std::exception
{
public:
    explicit QuizError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

[[noreturn]] inline void raise(const QString& text)
{
    throw QuizError(text);
}

} // namespace platform
