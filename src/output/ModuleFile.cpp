#include "ModuleFile.h"

#include <elf.h>
#include <link.h>

#include <cstring>

// The linker's name for the ELF header of the file being linked: the
// program's own (or, linked into a shared object, that object's), whose
// class, byte order and machine a module must share.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

// Whether [offset, offset + length) lies within a file of `size` bytes,
// without overflowing on hostile values.
bool Within(quint64 offset, quint64 length, quint64 size) {
    return offset <= size && length <= size - offset;
}

QString HeaderProblem(const Header& h) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return QStringLiteral(u"ELF ではありません");
    const Header& own = __ehdr_start;
    if (h.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
        h.e_ident[EI_DATA] != own.e_ident[EI_DATA] || h.e_machine != own.e_machine)
        return QStringLiteral(u"この計算機の ELF ではありません");
    if (h.e_type != ET_DYN) return QStringLiteral(u"共有ライブラリではありません");
    if (h.e_phentsize != sizeof(Segment) || h.e_phnum == 0)
        return QStringLiteral(u"プログラムヘッダーが壊れています");
    return {};
}

}  // namespace

QString ModuleFileProblem(const QByteArray& file) {
    const quint64 size = quint64(file.size());
    const QString truncated =
        QStringLiteral(u"ファイルが途中で切れています（%1 バイト）").arg(size);
    Header header;
    if (size < sizeof header) return truncated;
    std::memcpy(&header, file.constData(), sizeof header);
    if (QString problem = HeaderProblem(header); !problem.isEmpty()) return problem;
    if (!Within(header.e_phoff, quint64(header.e_phnum) * sizeof(Segment), size)) return truncated;
    bool loadable = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        Segment segment;
        std::memcpy(&segment, file.constData() + header.e_phoff + i * sizeof segment,
                    sizeof segment);
        if (!Within(segment.p_offset, segment.p_filesz, size)) return truncated;
        loadable = loadable || segment.p_type == PT_LOAD;
    }
    if (!loadable) return QStringLiteral(u"読み込む部分がありません");
    return {};
}
