#include "ModuleFile.h"

#include <elf.h>
#include <link.h>

#include <QSysInfo>
#include <cstring>

namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

#if defined(__x86_64__)
constexpr int kMachine = EM_X86_64;
#elif defined(__i386__)
constexpr int kMachine = EM_386;
#elif defined(__aarch64__)
constexpr int kMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr int kMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int kMachine = EM_S390;
#else
#error "the machine of this build is not known here"
#endif

constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;

// Whether [offset, offset + length) lies within a file of `size` bytes,
// without overflowing on hostile values.
bool Within(quint64 offset, quint64 length, quint64 size) {
    return offset <= size && length <= size - offset;
}

QString HeaderProblem(const Header& h) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return QStringLiteral(u"ELF ではありません");
    if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kByteOrder ||
        h.e_machine != kMachine)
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
