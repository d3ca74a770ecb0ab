#pragma once

#include <QByteArray>
#include <QString>

// Why the bytes of a module file cannot be handed to the dynamic loader, or
// an empty text when they can: an ELF shared object of this build's class,
// byte order and machine whose program headers and every segment's file
// range lie within the file. The loader maps segments without looking at
// the file's size, and touching a page beyond its end kills the process
// with SIGBUS, so a truncated module must be refused before it is loaded.
QString ModuleFileProblem(const QByteArray& file);
