#pragma once

// Makes Qt's own texts Japanese, like every other text of the window,
// whatever the system's language: the buttons of standard dialogs ("OK",
// "キャンセル"), message boxes and the context menu of text fields. Loads
// Qt's Japanese translation once; later calls do nothing. Without the
// translation installed Qt's English texts stay.
void InstallQtTranslation();
