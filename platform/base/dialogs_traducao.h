#pragma once

#include <QString>
#include <functional>

// Rewrites the text of every message box before it is shown (the screens' layer puts the database's errors
// in the user's words there, whichever screen shows them); nullptr shows texts as given.
void SetMessageTranslator(std::function<QString(const QString&)> translate);
