/*
 * Keeps landmark tables as checksummed files and hands one back only to the same build and the
 * same grid. Save and Load derive the same header and file name from the grid: Save writes header,
 * table bytes and checksum, and Load compares the header, then the checksum, before LandmarkTable
 * parses what lies between. The folder is shared state behind one mutex and starts out empty, so
 * Load and Save do nothing until SetFolder has been called, nor when no build id was found.
 */
#include "platform/navigation/LandmarkCache.h"

#include "platform/navigation/LandmarkTable.h"

#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <link.h>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace Navigation {
namespace {

// Bumped whenever the layout of a file changes.
constexpr char Magic[8] = {'M', 'R', 'L', 'M', 'K', 'S', '0', '1'};

// A static inside a function is built on first use, so the guard and the folder exist even for a
// caller that runs during static initialisation.
std::mutex& FolderGuard() {
    static std::mutex guard;
    return guard;
}

// Touch the returned reference only while holding FolderGuard.
std::filesystem::path& FolderSlot() {
    static std::filesystem::path folder;
    return folder;
}

// Eight bytes a step: a file of a few hundred kilobytes is checked in a fraction of its read.
std::uint64_t Digest(const std::uint8_t* data, std::size_t size) {
    // Seeding with the size sets apart inputs that differ only in trailing zero bytes.
    std::uint64_t h = 0x243F6A8885A308D3ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    // The last size % 8 bytes go in one at a time: for 20 bytes the loop above takes two words and
    // this one takes four bytes.
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

// Copies the values as they lie in memory, in the machine's own byte order, so T must be trivially
// copyable and without padding.
template <class T> void Append(std::vector<std::uint8_t>& out, const T* values, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// Everything a file starts with: what its table was built from.
std::vector<std::uint8_t> Header(const LandmarkCache::Grid& grid) {
    const std::vector<std::uint8_t>& build = LandmarkCache::BuildId();
    std::vector<std::uint8_t> header;
    header.reserve(64 + build.size() + grid.WalkableBits.size_bytes() + grid.Moves.size());
    Append(header, Magic, sizeof Magic);
    // These four sizes take 16 bytes. FileName relies on the order here (magic, sizes, build id,
    // then cells) to find where the cells start.
    const std::uint32_t sizes[4] = {static_cast<std::uint32_t>(build.size()), static_cast<std::uint32_t>(grid.Width),
                                    static_cast<std::uint32_t>(grid.Depth),
                                    static_cast<std::uint32_t>(grid.WalkableBits.size())};
    Append(header, sizes, 4);
    Append(header, build.data(), build.size());
    Append(header, grid.WalkableBits.data(), grid.WalkableBits.size());
    Append(header, grid.Moves.data(), grid.Moves.size());
    return header;
}

bool ReadWhole(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // A failed seek or ftell leaves size at -1 and ends the read here. An empty file passes and
    // yields no bytes, which Load then turns down as too short.
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

// The note of the loaded object holding this code: the main program, or the module it is in.
std::vector<std::uint8_t> FindBuildId() {
    struct Search {
        std::uintptr_t Code;
        std::vector<std::uint8_t> Id;
    } search{reinterpret_cast<std::uintptr_t>(&FindBuildId), {}};
    // The callback is called once per loaded object; returning 0 moves on to the next and anything
    // else ends the walk. It has to be a plain function, so it captures nothing and reaches the
    // search through data.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            bool holds = false;
            for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + p.p_vaddr;
                // An object holds this code when one of its loaded segments spans the address of
                // FindBuildId.
                holds = p.p_type == PT_LOAD && s.Code >= start && s.Code < start + p.p_memsz;
            }
            if (!holds)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type != PT_NOTE)
                    continue;
                const auto* at = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + p.p_vaddr);
                const std::uint8_t* end = at + p.p_memsz;
                // Name and descriptor are each padded to four bytes: a length of 5 takes up 8, a
                // length of 4 stays 4.
                auto padded = [](std::uint32_t n) { return (n + 3u) & ~3u; };
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const std::uint8_t* name = at + sizeof note;
                    const std::uint8_t* desc = name + padded(note.n_namesz);
                    // A descriptor running past the segment ends the reading of this segment only;
                    // the next note segment is still tried.
                    if (desc + note.n_descsz > end)
                        break;
                    // The name length of 4 counts the terminating zero of "GNU", which memcmp
                    // checks as well.
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        s.Id.assign(desc, desc + note.n_descsz);
                        return 1;
                    }
                    at = desc + padded(note.n_descsz);
                }
            }
            // The right object has been searched and has no such note, so the walk stops with an
            // empty id instead of taking another object's.
            return 1;
        },
        &search);
    return search.Id;
}

} // namespace

void LandmarkCache::SetFolder(std::filesystem::path folder) {
    const std::lock_guard<std::mutex> lock(FolderGuard());
    FolderSlot() = std::move(folder);
}

// Returns a copy, so file work goes on without the lock and a later SetFolder does not disturb it.
std::filesystem::path LandmarkCache::Folder() {
    const std::lock_guard<std::mutex> lock(FolderGuard());
    return FolderSlot();
}

const std::vector<std::uint8_t>& LandmarkCache::BuildId() {
    // Searched for once, on the first call; the reference stays valid for the rest of the run.
    static const std::vector<std::uint8_t> id = FindBuildId();
    return id;
}

std::string LandmarkCache::FileName(const Grid& grid) {
    const std::vector<std::uint8_t> header = Header(grid);
    // The build is left out of the name, so a new build writes over its predecessor's files
    // instead of adding to them.
    const std::size_t skip = sizeof Magic + 16 + BuildId().size();
    // The skip also passes over the sizes, so the name depends on the cells alone. Grids with
    // equal cells but another width share a file, and Load tells them apart by the header.
    return fmt::format("landmarks-{:016x}.bin", Digest(header.data() + skip, header.size() - skip));
}

std::shared_ptr<const LandmarkTable> LandmarkCache::Load(const Grid& grid) {
    const std::filesystem::path folder = Folder();
    if (folder.empty() || BuildId().empty())
        return nullptr;
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(folder / FileName(grid), bytes))
        return nullptr;
    const std::vector<std::uint8_t> header = Header(grid);
    // The header, the table, the checksum of both.
    if (bytes.size() < header.size() + sizeof(std::uint64_t) ||
        std::memcmp(bytes.data(), header.data(), header.size()) != 0)
        return nullptr;
    // The size check above guarantees body >= header.size(), so the table length passed on below
    // cannot wrap around.
    const std::size_t body = bytes.size() - sizeof(std::uint64_t);
    std::uint64_t checksum;
    std::memcpy(&checksum, bytes.data() + body, sizeof checksum);
    if (checksum != Digest(bytes.data(), body))
        return nullptr;
    std::optional<LandmarkTable> table =
        LandmarkTable::FromBytes(bytes.data() + header.size(), body - header.size(), grid.Width * grid.Depth);
    return table ? std::make_shared<const LandmarkTable>(std::move(*table)) : nullptr;
}

void LandmarkCache::Save(const Grid& grid, const LandmarkTable& table) {
    const std::filesystem::path folder = Folder();
    if (folder.empty() || BuildId().empty())
        return;
    std::vector<std::uint8_t> bytes = Header(grid);
    table.AppendBytes(bytes);
    // Taken before the checksum itself is appended, so it covers just the bytes Load digests
    // again.
    const std::uint64_t checksum = Digest(bytes.data(), bytes.size());
    Append(bytes, &checksum, 1);

    // Only the cache folder itself is made: a data folder that has gone (a test's, removed after
    // it) is not made again.
    std::error_code error;
    // A failure here is not looked at, since opening the file below then fails too.
    std::filesystem::create_directory(folder, error);
    const std::filesystem::path path = folder / FileName(grid);
    std::filesystem::path partial = path;
    // The process id keeps two programs that save the same grid from writing into one partial
    // file.
    partial += fmt::format(".{}.partial", static_cast<long>(::getpid()));
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file)
        return; // a folder that cannot be written to: the table is built again next time
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts as much as that of
    // fwrite.
    if (std::fclose(file) != 0 || !written) {
        std::filesystem::remove(partial, error);
        return;
    }
    // Both names lie in one folder, so the rename replaces an older file in a single step.
    std::filesystem::rename(partial, path, error);
    if (error)
        std::filesystem::remove(partial, error);
}

} // namespace Navigation
