/*
 * Converts between PixelImage and PNG through libpng's simplified API, in memory or by way of a
 * file. WritePng checks the picture, encodes it with EncodePng and puts the result in place
 * through a temporary file; ReadPng loads the whole file and passes it to DecodePng. Failures that
 * are reported with a reason go through Fail, which fills error and returns false.
 */
#include "client/PngFile.h"

#include <fstream>
#include <iterator>
#include <png.h>

namespace Client {

namespace {

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// libpng's own description of what it reads or writes: 8 bits per channel, RGB or RGBA.
png_image Description(int width, int height, int channels) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    return description;
}

} // namespace

// Asks libpng for the size first, then encodes into a buffer of that size. It does not check the
// picture: Pixels must hold Width * Height * Channels bytes, as WritePng makes sure before
// calling.
std::vector<uint8_t> EncodePng(const PixelImage& image) {
    png_image description = Description(image.Width, image.Height, image.Channels);
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(description, size, 0, image.Pixels.data(), 0, nullptr)) {
        png_image_free(&description);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    // A fresh description, so nothing the size query left in the old one reaches the real
    // encoding.
    description = Description(image.Width, image.Height, image.Channels);
    if (!png_image_write_to_memory(&description, bytes.data(), &size, 0, image.Pixels.data(), 0, nullptr))
        bytes.clear();
    bytes.resize(size);
    png_image_free(&description);
    return bytes;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    // The widening comes before the multiplication, so large sizes do not overflow int. A 4 by 2
    // RGB picture must hold exactly 24 bytes.
    if (image.Width <= 0 || image.Height <= 0 || (image.Channels != 3 && image.Channels != 4) ||
        image.Pixels.size() !=
            static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * static_cast<size_t>(image.Channels))
        return Fail(error, "the picture is empty or its size does not match its pixels");
    const std::vector<uint8_t> bytes = EncodePng(image);
    // Written next to the target and moved into place, so a reader never sees half a file.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename, so buffered bytes are handed over
        // first and no open handle stands in the way.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return Fail(error, "cannot write " + partial.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return Fail(error, "cannot write " + partial.string());
    }
    std::error_code ec;
    // The partial file lies in the target's own folder, so this is a move within one directory and
    // replaces an existing file.
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        // Takes the error code so that a failed clean-up does not throw; the message below does
        // not use it.
        std::filesystem::remove(partial, ec);
        return Fail(error, "cannot write " + file.string());
    }
    return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, PixelImage& image, std::string& error) {
    png_image description{};
    description.version = PNG_IMAGE_VERSION;
    // Reads only the header, which is enough to judge the size before any pixel memory is taken.
    if (!png_image_begin_read_from_memory(&description, bytes.data(), bytes.size()))
        return Fail(error, std::string("not a readable PNG file: ") + description.message);
    // At the limit, 16384 by 16384 in RGBA, the pixels take 1 GiB.
    if (description.width == 0 || description.height == 0 || description.width > 16384 || description.height > 16384) {
        png_image_free(&description);
        return Fail(error, "the picture's size is out of range");
    }
    // Whatever the file holds (a palette, 16 bits, grey) comes out as 8-bit RGB, or RGBA when it
    // has transparency.
    const bool alpha = (description.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Has to be set before PNG_IMAGE_SIZE, which works out the byte count from this format.
    description.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The caller's image is changed before the pixels are read, so after a false result its
    // contents must not be used.
    image.Width = static_cast<int>(description.width);
    image.Height = static_cast<int>(description.height);
    image.Channels = alpha ? 4 : 3;
    image.Pixels.resize(PNG_IMAGE_SIZE(description));
    if (!png_image_finish_read(&description, nullptr, image.Pixels.data(), 0, nullptr)) {
        const std::string message = description.message;
        png_image_free(&description);
        return Fail(error, "the picture's data is damaged: " + message);
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, PixelImage& image, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Fail(error, "cannot read " + file.string());
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes, which DecodePng refuses.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!DecodePng(bytes, image, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace Client
