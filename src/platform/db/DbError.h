#pragma once

#include <QString>
#include <stdexcept>

// Every engine failure reaches the caller as one of these: the engine's error
// number and its description text.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString &description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    // A failure the engine reported by its result code and its own text. The
    // common causes are described in Chinese first, for the operator; the
    // engine's text follows, for support.
    static DbError fromEngine(int resultCode, const QString &engineText);

    int number() const { return number_; }
    QString description() const { return description_; }

    // Our own numbers for failures the engine itself does not raise.
    enum : int {
        AlreadyOpen = 3705,
        NotOpen = 3704,
        NoCurrentRow = 3021,
        NoSuchColumn = 3265,
        RowNotChanged = 3197,
        NoPassword = 3031,
    };

private:
    int number_;
    QString description_;
};
