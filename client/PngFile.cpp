/*
 * Writes and reads 8-bit RGB and RGBA pictures as PNG, with zlib doing the compression and
 * checksums. Encoding filters each row against its neighbours, compresses the rows together and
 * wraps the result in chunks. Decoding walks the chunks, gathers the compressed data, inflates it
 * and undoes the filters from the top row down. WritePng and ReadPng add the file handling. Errors
 * come back as false plus a message, and a picture is complete only when true is returned.
 */
#include "client/PngFile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace Client {

namespace {

constexpr uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // PNG stores numbers with the highest byte first: 13 becomes 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t GetU32(const uint8_t* p) {
    // The casts come before the shifts because a byte promotes to a signed int, where shifting by
    // 24 could reach the sign bit.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum below covers the type and the data but
    // not the length.
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

// Predicts a byte from its left (a), upper (b) and upper-left (c) neighbours by taking the one
// nearest to a + b - c. For 10, 20 and 15 the estimate is 15, so c wins. Ties go to a, then b;
// encoder and decoder must agree on that order or the pixels come out wrong.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The filtered byte of filter type at position i of a row (bpp bytes per pixel).
uint8_t Filter(int type, const uint8_t* row, const uint8_t* above, size_t i, size_t bpp) {
    // Neighbours outside the picture count as 0, which covers the first pixel of a row and the
    // whole first row.
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = above ? above[i] : 0;
    const int c = i >= bpp && above ? above[i - bpp] : 0;
    switch (type) {
    case 1:
        // Differences wrap at 256, and adding with the same wrap restores them: 5 - 250 is stored
        // as 11, and 11 + 250 gives 5 again.
        return static_cast<uint8_t>(row[i] - a);
    case 2:
        return static_cast<uint8_t>(row[i] - b);
    case 3:
        return static_cast<uint8_t>(row[i] - (a + b) / 2);
    case 4:
        return static_cast<uint8_t>(row[i] - Paeth(a, b, c));
    default:
        return row[i];
    }
}

// Works in place from left to right, so the byte bpp positions back is already restored when it is
// needed. The row above must be fully restored too. An unknown filter type returns false.
bool Unfilter(int type, uint8_t* row, const uint8_t* above, size_t length, size_t bpp) {
    for (size_t i = 0; i < length; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = above ? above[i] : 0;
        const int c = i >= bpp && above ? above[i - bpp] : 0;
        switch (type) {
        case 0:
            break;
        case 1:
            row[i] = static_cast<uint8_t>(row[i] + a);
            break;
        case 2:
            row[i] = static_cast<uint8_t>(row[i] + b);
            break;
        case 3:
            row[i] = static_cast<uint8_t>(row[i] + (a + b) / 2);
            break;
        case 4:
            row[i] = static_cast<uint8_t>(row[i] + Paeth(a, b, c));
            break;
        default:
            return false;
        }
    }
    return true;
}

// Lets callers set the message and return false in one statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

} // namespace

// Expects a picture with positive sizes, 3 or 4 channels and matching pixels; WritePng checks this
// before calling.
std::vector<uint8_t> EncodePng(const PixelImage& image) {
    const size_t bpp = static_cast<size_t>(image.Channels);
    const size_t stride = static_cast<size_t>(image.Width) * bpp;
    // Each row takes the filter whose output has the smallest sum of magnitudes, the usual
    // rule of thumb for pictures that compress well.
    std::vector<uint8_t> raw;
    // The extra byte per row holds its filter type.
    raw.reserve((stride + 1) * static_cast<size_t>(image.Height));
    std::vector<uint8_t> best(stride), trial(stride);
    for (int y = 0; y < image.Height; ++y) {
        const uint8_t* row = image.Pixels.data() + static_cast<size_t>(y) * stride;
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        long bestScore = -1;
        int bestType = 0;
        for (int type = 0; type <= 4; ++type) {
            long score = 0;
            for (size_t i = 0; i < stride; ++i) {
                trial[i] = Filter(type, row, above, i, bpp);
                // Bytes are judged as signed differences, so 250 counts as 6 rather than 250.
                score += static_cast<int8_t>(trial[i]) < 0 ? -static_cast<int8_t>(trial[i]) : trial[i];
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                // Swapping keeps the winner without a copy; trial then holds old bytes, which the
                // next filter overwrites completely.
                best.swap(trial);
            }
        }
        raw.push_back(static_cast<uint8_t>(bestType));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    // compressBound gives the worst-case size to allocate. compress2 then replaces it with the
    // real size, to which the buffer is cut.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> compressed(compressedSize);
    compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    compressed.resize(compressedSize);

    std::vector<uint8_t> out(Signature, Signature + 8);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.Width));
    PutU32(header, static_cast<uint32_t>(image.Height));
    // Bit depth 8, then colour type 6 for RGBA or 2 for RGB, then the standard compression and
    // filter methods and no interlacing. With the two sizes this makes the 13 bytes DecodePng
    // expects.
    header.insert(header.end(), {8, static_cast<uint8_t>(image.Channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    // The sizes are checked for being positive first, since a negative one would turn into a huge
    // number in the size_t product.
    if (image.Width <= 0 || image.Height <= 0 || (image.Channels != 3 && image.Channels != 4) ||
        image.Pixels.size() !=
            static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * static_cast<size_t>(image.Channels))
        return Fail(error, "the picture is empty or its size does not match its pixels");
    const std::vector<uint8_t> bytes = EncodePng(image);
    // Written next to the target and moved into place, so a reader never sees half a file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return Fail(error, "cannot write " + partial.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return Fail(error, "cannot write " + partial.string());
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return Fail(error, "cannot write " + file.string());
    }
    return true;
}

// Fills image step by step, so after a failure it may hold new sizes with old or partly decoded
// pixels.
bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& image, std::string& error) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Signature, 8) != 0)
        return Fail(error, "not a PNG file");
    std::vector<uint8_t> compressed;
    bool haveHeader = false, ended = false;
    int bitDepth = 0, colorType = 0, interlace = 0;
    size_t at = 8;
    // A chunk takes 12 bytes besides its data: length, type and checksum. Requiring them here also
    // keeps the subtraction in the length check from going below zero.
    while (at + 12 <= bytes.size() && !ended) {
        const uint32_t length = GetU32(&bytes[at]);
        if (length > bytes.size() - at - 12)
            return Fail(error, "a chunk runs past the end of the file");
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        const uLong crc = crc32(0L, type, length + 4);
        if (crc != GetU32(data + length))
            return Fail(error, "a chunk's checksum is wrong");
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            image.Width = static_cast<int>(GetU32(data));
            image.Height = static_cast<int>(GetU32(data + 4));
            bitDepth = data[8];
            colorType = data[9];
            interlace = data[12];
            haveHeader = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several chunks, so the pieces are joined
            // before inflating. Chunk types not handled here are skipped once their checksum has
            // passed.
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + length;
    }
    if (!haveHeader || !ended)
        return Fail(error, "the file is cut short");
    if (bitDepth != 8 || (colorType != 2 && colorType != 6) || interlace != 0)
        return Fail(error, "only 8-bit RGB or RGBA pictures without interlacing are read");
    // Sizes too large for an int turn negative in the cast and are caught here. The upper limit
    // bounds the allocation below: 16384 by 16384 in RGBA needs about 1 GiB.
    if (image.Width <= 0 || image.Height <= 0 || image.Width > 16384 || image.Height > 16384)
        return Fail(error, "the picture's size is out of range");
    image.Channels = colorType == 6 ? 4 : 3;
    const size_t bpp = static_cast<size_t>(image.Channels);
    const size_t stride = static_cast<size_t>(image.Width) * bpp;
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(image.Height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The data must inflate to exactly the size the header promises; less or more is refused.
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size())
        return Fail(error, "the picture's data is damaged");
    image.Pixels.resize(stride * static_cast<size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y) {
        const uint8_t* source = &raw[static_cast<size_t>(y) * (stride + 1)];
        uint8_t* row = &image.Pixels[static_cast<size_t>(y) * stride];
        std::memcpy(row, source + 1, stride);
        // The first byte of each source row is the filter type. The row above is taken from the
        // output pixels, where it is already restored.
        if (!Unfilter(source[0], row, y > 0 ? row - stride : nullptr, stride, bpp))
            return Fail(error, "the picture's data is damaged");
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, PixelImage& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, "cannot read " + file.string());
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodePng(bytes, image, error)) {
        // DecodePng sees just bytes, so the file's name is added here.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace Client
