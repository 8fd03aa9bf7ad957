/*
 * Lists the names in a shared library's dynamic symbol tables by reading its file and walking the
 * ELF section headers, without loading the library. A Reader does bounds-checked, byte-order-aware
 * reads, the section lambda decodes one header, and the symbol loop filters entries before taking
 * their names from the linked string table. formEntries narrows the list to one sorted copy of
 * each Ex_F_ name. A bad offset becomes std::runtime_error instead of a read past the data.
 */
#include "ElfSymbols.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <elf.h>
#include <stdexcept>

namespace pistagem::host {
namespace {

// Holds a reference to the bytes, so they must outlive it, as they do inside exportedSymbols.
class Reader {
public:
    Reader(const QByteArray& data, bool little)
        : d_(data)
        , little_(little)
    {
    }

    template <class T> T at(quint64 offset) const
    {
        // Written as a subtraction so a huge offset cannot wrap: with 64 bytes, offset 60 and an
        // 8-byte T, 64 - 60 = 4 < 8 and it throws.
        if (offset > quint64(d_.size()) || quint64(d_.size()) - offset < sizeof(T))
            throw std::runtime_error("truncated ELF file");
        T v;
        memcpy(&v, d_.constData() + offset, sizeof(T));
        return little_ ? qFromLittleEndian(v) : qFromBigEndian(v);
    }
    QByteArray cString(quint64 offset) const
    {
        if (offset >= quint64(d_.size()))
            throw std::runtime_error("bad ELF string offset");
        const char* s = d_.constData() + offset;
        // The length stops at the first NUL or at the end of the data, so a name without a
        // terminator is cut at the file's end.
        return QByteArray(s, int(qstrnlen(s, size_t(d_.size() - offset))));
    }

private:
    const QByteArray& d_;
    bool little_;
};

struct Section {
    quint32 type, link;
    quint64 offset, size, entsize;
};

} // namespace

QStringList exportedSymbols(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path + ": " + f.errorString()).toStdString());
    const QByteArray data = f.readAll();
    if (data.size() < EI_NIDENT || memcmp(data.constData(), ELFMAG, SELFMAG) != 0)
        throw std::runtime_error((path + " is not an ELF file").toStdString());
    // Any class other than 64-bit is read as 32-bit, and any encoding other than little endian is
    // read as big endian.
    const bool is64 = data[EI_CLASS] == ELFCLASS64;
    const bool little = data[EI_DATA] == ELFDATA2LSB;
    const Reader r(data, little);

    quint64 shoff;
    quint16 shentsize, shnum;
    if (is64) {
        shoff = r.at<quint64>(offsetof(Elf64_Ehdr, e_shoff));
        shentsize = r.at<quint16>(offsetof(Elf64_Ehdr, e_shentsize));
        shnum = r.at<quint16>(offsetof(Elf64_Ehdr, e_shnum));
    } else {
        shoff = r.at<quint32>(offsetof(Elf32_Ehdr, e_shoff));
        shentsize = r.at<quint16>(offsetof(Elf32_Ehdr, e_shentsize));
        shnum = r.at<quint16>(offsetof(Elf32_Ehdr, e_shnum));
    }
    auto section = [&](int i) {
        const quint64 base = shoff + quint64(i) * shentsize;
        Section s;
        if (is64) {
            s.type = r.at<quint32>(base + offsetof(Elf64_Shdr, sh_type));
            s.link = r.at<quint32>(base + offsetof(Elf64_Shdr, sh_link));
            s.offset = r.at<quint64>(base + offsetof(Elf64_Shdr, sh_offset));
            s.size = r.at<quint64>(base + offsetof(Elf64_Shdr, sh_size));
            s.entsize = r.at<quint64>(base + offsetof(Elf64_Shdr, sh_entsize));
        } else {
            s.type = r.at<quint32>(base + offsetof(Elf32_Shdr, sh_type));
            s.link = r.at<quint32>(base + offsetof(Elf32_Shdr, sh_link));
            s.offset = r.at<quint32>(base + offsetof(Elf32_Shdr, sh_offset));
            s.size = r.at<quint32>(base + offsetof(Elf32_Shdr, sh_size));
            s.entsize = r.at<quint32>(base + offsetof(Elf32_Shdr, sh_entsize));
        }
        return s;
    };

    QStringList names;
    bool found = false;
    for (int i = 0; i < shnum; ++i) {
        const Section dynsym = section(i);
        if (dynsym.type != SHT_DYNSYM)
            continue;
        found = true;
        // sh_link of a dynamic symbol table is its string table's section index, and it must be
        // below the section count.
        if (dynsym.link >= shnum)
            throw std::runtime_error("bad ELF string table link");
        const Section strtab = section(int(dynsym.link));
        // An sh_entsize of zero falls back to the class's symbol size (24 bytes for 64-bit, 16 for
        // 32-bit), which also keeps the loop advancing.
        const quint64 entsize = dynsym.entsize ? dynsym.entsize : (is64 ? sizeof(Elf64_Sym) : sizeof(Elf32_Sym));
        // Only whole entries are read; a tail shorter than entsize is skipped.
        for (quint64 off = dynsym.offset; off + entsize <= dynsym.offset + dynsym.size; off += entsize) {
            quint32 name;
            unsigned char info, other;
            quint16 shndx;
            if (is64) {
                name = r.at<quint32>(off + offsetof(Elf64_Sym, st_name));
                info = r.at<quint8>(off + offsetof(Elf64_Sym, st_info));
                other = r.at<quint8>(off + offsetof(Elf64_Sym, st_other));
                shndx = r.at<quint16>(off + offsetof(Elf64_Sym, st_shndx));
            } else {
                name = r.at<quint32>(off + offsetof(Elf32_Sym, st_name));
                info = r.at<quint8>(off + offsetof(Elf32_Sym, st_info));
                other = r.at<quint8>(off + offsetof(Elf32_Sym, st_other));
                shndx = r.at<quint16>(off + offsetof(Elf32_Sym, st_shndx));
            }
            // The 64-bit macros serve both classes, because binding is the top four bits of
            // st_info and visibility the low two of st_other either way.
            const int bind = ELF64_ST_BIND(info);
            if (shndx == SHN_UNDEF || name == 0 || (bind != STB_GLOBAL && bind != STB_WEAK)
                || ELF64_ST_VISIBILITY(other) != STV_DEFAULT)
                continue;
            // name is an offset into the string table and is checked against that table's size.
            if (name >= strtab.size)
                throw std::runtime_error("bad ELF symbol name");
            names << QString::fromLatin1(r.cString(strtab.offset + name));
        }
    }
    // Throws only when no table exists; a table with no matching symbol gives an empty list.
    if (!found)
        throw std::runtime_error((path + " has no dynamic symbol table").toStdString());
    return names;
}

QStringList formEntries(const QString& path)
{
    QStringList out;
    // Several tables could repeat a name, so each is kept once before the case-sensitive sort.
    for (const QString& s : exportedSymbols(path))
        if (s.startsWith(QLatin1String("Ex_F_")) && !out.contains(s))
            out << s;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace pistagem::host
