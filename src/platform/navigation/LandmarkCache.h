#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Navigation {

class LandmarkTable;

// The landmark tables of the grids a program has met, kept in a folder (the data folder's
// cache/), so a map's table is built once and later runs read it: building one costs a few
// milliseconds, reading it a small fraction of that.
//
// A file holds one grid's table, named after a digest of the grid; it starts with what the
// table was built from (the program's build, the grid's size and cells) and ends with a
// checksum. A file is only taken when all of that matches the grid and the program asking and
// the table inside is whole: a stale or damaged one is built anew and written over, with one
// line in the log. Files are written whole under another name and then renamed, so a reader
// never sees half of one.
class LandmarkCache {
public:
    // The cells a table is built from.
    struct Grid {
        int Width = 0;
        int Depth = 0;
        std::span<const std::uint64_t> WalkableBits;
        std::span<const std::uint8_t> Moves;
    };

    // Where tables are kept from now on; empty keeps none. The folder is made when first written to.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // The grid's table from the folder, or null when there is none fit to use.
    static std::shared_ptr<const LandmarkTable> Load(const Grid& grid);
    // Keeps the table built from the grid; a folder that cannot be written to keeps nothing.
    static void Save(const Grid& grid, const LandmarkTable& table);

    // The file a grid's table is kept in, inside the folder.
    static std::string FileName(const Grid& grid);
    // What identifies the running program's code: its build id, empty when it has none (and then
    // nothing is kept, since a table could not be told from one of another build).
    static const std::vector<std::uint8_t>& BuildId();
};

} // namespace Navigation
