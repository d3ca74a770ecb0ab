#pragma once

// Whether `count` more files could be opened at once now: the process's
// limit leaves room for them. Opens and closes that many descriptors.
bool CanOpenFiles(int count);
