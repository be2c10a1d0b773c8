#pragma once
// The texts of the standard message dialogs (captions and button texts) in the three interface
// languages, read in the language the dispatcher has active.

#include <QString>

namespace pui {

enum class DialogText {
    Warning,
    Error,
    Information,
    Confirm,
    Yes,
    No,
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help
};

// The text in language 1 Portuguese, 2 Spanish, 3 English; other languages read as 1.
QString dialogText(DialogText entry, int language);
// The text in the dispatcher's active language.
QString dialogText(DialogText entry);

}  // namespace pui
