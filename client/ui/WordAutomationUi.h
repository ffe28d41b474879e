#pragma once
// The client's side of the Word calls (platform/word): their messages go to the
// user through ShowMessage, titled "提示" like every box of the client.
#include "platform/word/WordAutomation.h"

class QWidget;

// Routes the Word calls' messages to message boxes owned by `owner` (null: no owner).
void WordUseMessageBoxes(QWidget* owner = nullptr);

// Starts the Word application object for an export, with the messages routed as
// above. True when it exists afterwards.
bool WordStartApplication(QWidget* owner = nullptr);
