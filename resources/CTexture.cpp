#include "resources/CTexture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/BmpLoader.h"
#include "platform/LoadFailure.h"
#include "platform/MessageBox.h"

namespace {

using platform::ReportLoadFailure;
namespace load_problem = platform::load_problem;

// Larger sides are not pictures but broken headers.
constexpr int64_t kMaxSide = 16384;

// PCX layout: the indices start after the 128-byte header; the file ends with
// a marker byte of 12 and 256 RGB triples.
constexpr long kPcxDataOffset = 128;
constexpr long kPcxPaletteBytes = 768;
constexpr unsigned char kPcxPaletteMarker = 12;

constexpr long kTgaHeaderBytes = 18;

bool SideIsSane(int64_t side) { return side > 0 && side <= kMaxSide; }

long FileLength(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    std::rewind(file);
    return length;
}

// The largest power of two not above n (n > 0).
int FloorPowerOfTwo(int n)
{
    int p = 1;
    while (p * 2 <= n) p *= 2;
    return p;
}

// libjpeg's standard manager ends the program on an error. Ours keeps the
// library's message for the reader's failure line and jumps back to the
// reader, which gives up on the file. Warnings are held back: a file that
// fails after them gets that one line; one that decodes shows its first
// warning as the library would.
struct JpegErrorManager {
    jpeg_error_mgr base;
    void (*standardEmit)(j_common_ptr, int);
    std::jmp_buf recover;
    char message[JMSG_LENGTH_MAX];
    char firstWarning[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->recover, 1);
}

// A picture whose data ends early would come out partly grey; treat it as
// corrupt like any other broken file (this also keeps a tiny file from making
// the decoder fill a huge declared image).
void JpegEmitMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        JpegErrorExit(info);
    }
    auto* errors = reinterpret_cast<JpegErrorManager*>(info->err);
    if (level >= 0) {
        errors->standardEmit(info, level);
        return;
    }
    if (info->err->num_warnings++ == 0) info->err->format_message(info, errors->firstWarning);
}

// The decoder's own work arrays (progressive files keep the whole image) are
// limited; beyond this the file counts as corrupt.
constexpr long kJpegMemoryLimit = 512L * 1024 * 1024;

// The format and the size that the reader's pixels go to GL in; false for
// an image that holds none.
bool UploadFormat(const CTexture& texture, GLenum& format, int& uploadWidth, int& uploadHeight)
{
    if (texture.data == nullptr) return false;
    uploadWidth = texture.width;
    uploadHeight = texture.height;
    switch (texture.textureType) {
    case 0:
        format = GL_RGBA;
        uploadWidth = texture.scaledWidth;
        uploadHeight = texture.scaledHeight;
        return true;
    case 1:
    case 3:
        format = GL_RGB;
        return true;
    case 2:
        // Grey and alpha-carrying files keep their channels.
        format = texture.bitDepth == 8 ? GL_LUMINANCE : texture.bitDepth == 32 ? GL_RGBA : GL_RGB;
        return true;
    default:
        return false;
    }
}

}  // namespace

CTexture::~CTexture()
{
    if (texID != 0) glDeleteTextures(1, &texID);
    Clear();
}

void CTexture::Clear()
{
    std::free(data);
    std::free(palette);
    data = nullptr;
    palette = nullptr;
}

void CTexture::LoadTexture(const char* fileName)
{
    if (fileName == nullptr) return;
    const char* dot = std::strrchr(fileName, '.');
    const char* extension = dot == nullptr ? "" : dot + 1;
    if (strcasecmp(extension, "bmp") == 0) {
        LoadBMPTexture(fileName);
    } else if (strcasecmp(extension, "pcx") == 0) {
        LoadPCXTexture(fileName);
    } else if (strcasecmp(extension, "tga") == 0) {
        LoadTGATexture(fileName);
    } else if (strcasecmp(extension, "jpg") == 0) {
        LoadJPGTexture(fileName);
    } else {
        ReportLoadFailure(fileName, std::string(load_problem::kUnknownPicture) + " (by its name)");
    }
}

void CTexture::LoadBMPTexture(const char* fileName)
{
    if (fileName == nullptr) return;
    const platform::RGBImage image = platform::LoadDIBImage(fileName);
    if (image.data == nullptr) return;
    Clear();
    data = image.data;
    width = image.width;
    height = image.height;
    scaledWidth = 0;
    scaledHeight = 0;
    textureType = 1;
}

void CTexture::LoadPCXTexture(const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
        return;
    }
    const auto fail = [file, fileName](const char* problem) {
        std::fclose(file);
        ReportLoadFailure(fileName, problem);
    };
    const long length = FileLength(file);
    unsigned char header[12];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return fail(load_problem::kTruncated);
    if (header[0] != 10 || header[1] != 5) return fail(load_problem::kUnknownPicture);
    if (length < kPcxDataOffset + 1 + kPcxPaletteBytes) return fail(load_problem::kTruncated);
    // Only the low bytes of the bounds count, so a picture is at most 256 a side.
    const int pcxWidth = header[8] - header[4] + 1;
    const int pcxHeight = header[10] - header[6] + 1;
    if (!SideIsSane(pcxWidth) || !SideIsSane(pcxHeight)) return fail(load_problem::kUnknownPicture);

    // One continuous stream of width x height indices, top row first, between
    // the header and the palette's marker; a byte from 0xC0 up is a run of
    // (byte & 63) copies of the next byte. A run that would pass the end of
    // the picture stops there.
    const size_t pixelCount = static_cast<size_t>(pcxWidth) * pcxHeight;
    auto* indices = static_cast<unsigned char*>(std::malloc(pixelCount));
    std::vector<unsigned char> coded(length - kPcxDataOffset - 1 - kPcxPaletteBytes);
    std::fseek(file, kPcxDataOffset, SEEK_SET);
    const size_t codedBytes = std::fread(coded.data(), 1, coded.size(), file);
    size_t produced = 0;
    for (size_t i = 0; indices != nullptr && produced < pixelCount && i < codedBytes; ++i) {
        const unsigned char c = coded[i];
        if (c > 191) {
            if (++i == codedBytes) break;
            const size_t run = std::min<size_t>(c & 63, pixelCount - produced);
            std::memset(indices + produced, coded[i], run);
            produced += run;
        } else {
            indices[produced++] = c;
        }
    }
    auto* filePalette = static_cast<unsigned char*>(std::malloc(kPcxPaletteBytes));
    const bool paletteRead = filePalette != nullptr && std::fseek(file, -(kPcxPaletteBytes + 1), SEEK_END) == 0 &&
                             std::fgetc(file) == kPcxPaletteMarker &&
                             std::fread(filePalette, 1, kPcxPaletteBytes, file) == static_cast<size_t>(kPcxPaletteBytes);
    std::fclose(file);
    if (produced < pixelCount || !paletteRead) {
        // The indices run out before the picture is full when the file is
        // cut short; a whole file ends with the palette.
        const char* problem = indices == nullptr || filePalette == nullptr ? load_problem::kOutOfMemory
                              : produced < pixelCount                      ? load_problem::kTruncated
                                                                           : "no palette at its end";
        std::free(indices);
        std::free(filePalette);
        ReportLoadFailure(fileName, problem);
        return;
    }

    // Expand to R G B A through the palette.
    auto* rgba = static_cast<unsigned char*>(std::malloc(pixelCount * 4));
    const int targetWidth = FloorPowerOfTwo(pcxWidth);
    const int targetHeight = FloorPowerOfTwo(pcxHeight);
    // Sides that are powers of two already keep the pixels as they are,
    // which is what GLU's scaling gives them.
    const bool toScale = targetWidth != pcxWidth || targetHeight != pcxHeight;
    auto* scaled =
        toScale ? static_cast<unsigned char*>(std::malloc(static_cast<size_t>(targetWidth) * targetHeight * 4)) : rgba;
    if (rgba == nullptr || scaled == nullptr) {
        std::free(indices);
        std::free(filePalette);
        std::free(rgba);
        if (toScale) std::free(scaled);
        ReportLoadFailure(fileName, load_problem::kOutOfMemory);
        return;
    }
    for (size_t i = 0; i < pixelCount; ++i) {
        const unsigned char* entry = filePalette + 3 * indices[i];
        rgba[4 * i + 0] = entry[0];
        rgba[4 * i + 1] = entry[1];
        rgba[4 * i + 2] = entry[2];
        rgba[4 * i + 3] = 255;
    }
    std::free(indices);

    // OpenGL 1.x wants power-of-two sides: scale down to the nearest ones.
    // The rows stay top row first.
    if (toScale) {
        gluScaleImage(GL_RGBA, pcxWidth, pcxHeight, GL_UNSIGNED_BYTE, rgba, targetWidth, targetHeight,
                      GL_UNSIGNED_BYTE, scaled);
        std::free(rgba);
    }
    Clear();
    data = scaled;
    palette = filePalette;
    width = pcxWidth;
    height = pcxHeight;
    scaledWidth = targetWidth;
    scaledHeight = targetHeight;
    textureType = 0;
}

void CTexture::LoadTGATexture(const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
        return;
    }
    const auto fail = [file, fileName](const char* problem) {
        std::fclose(file);
        ReportLoadFailure(fileName, problem);
    };
    const long length = FileLength(file);
    unsigned char header[kTgaHeaderBytes];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return fail(load_problem::kTruncated);
    // The pixels are read straight after the header: this reader expects no
    // ID field and no colour map, and keeps the rows in file order.
    const uint8_t imageType = header[2];
    const int tgaWidth = static_cast<int16_t>(header[12] | header[13] << 8);
    const int tgaHeight = static_cast<int16_t>(header[14] | header[15] << 8);
    const int bits = header[16];
    const int bytesPerPixel = bits / 8;
    // Grey files have one byte per pixel; colour files three or four, stored
    // B G R (A).
    const bool depthKnown = bits == 8 || bits == 24 || bits == 32;
    const int64_t pixelBytes = static_cast<int64_t>(tgaWidth) * tgaHeight * bytesPerPixel;
    if ((imageType != 2 && imageType != 3) || !depthKnown || !SideIsSane(tgaWidth) || !SideIsSane(tgaHeight)) {
        return fail(load_problem::kUnknownPicture);
    }
    if (pixelBytes > length - kTgaHeaderBytes) return fail(load_problem::kTruncated);
    auto* pixels = static_cast<unsigned char*>(std::malloc(pixelBytes));
    if (pixels == nullptr || std::fread(pixels, 1, pixelBytes, file) != static_cast<size_t>(pixelBytes)) {
        std::free(pixels);
        return fail(pixels == nullptr ? load_problem::kOutOfMemory : load_problem::kUnreadable);
    }
    std::fclose(file);
    if (bytesPerPixel >= 3) {
        for (int64_t i = 0; i < pixelBytes; i += bytesPerPixel) std::swap(pixels[i], pixels[i + 2]);
    }
    Clear();
    data = pixels;
    width = tgaWidth;
    height = tgaHeight;
    tgaImageType = imageType;
    bitDepth = bits;
    scaledWidth = 0;
    scaledHeight = 0;
    textureType = 2;
}

void CTexture::LoadJPGTexture(const char* fileName)
{
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
        platform::ShowMessageBox("Error loading jpg file.", "ERROR");
        return;
    }
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegErrorExit;
    errors.standardEmit = errors.base.emit_message;
    errors.base.emit_message = JpegEmitMessage;
    // Everything the jump back may have to free lives outside its frame.
    unsigned char* volatile pixels = nullptr;
    JSAMPROW* volatile rows = nullptr;
    if (setjmp(errors.recover) != 0) {
        std::free(pixels);
        std::free(rows);
        const int code = errors.base.msg_code;
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        const bool cut = code == JWRN_JPEG_EOF || code == JERR_INPUT_EMPTY;
        ReportLoadFailure(fileName, std::string(cut ? load_problem::kTruncated : load_problem::kUnknownPicture) +
                                        " (" + errors.message + ")");
        return;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kJpegMemoryLimit;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Grey files come out as RGB like colour ones, so that every JPEG has
    // three bytes per pixel.
    if (info.jpeg_color_space == JCS_GRAYSCALE) info.out_color_space = JCS_RGB;
    const bool sane = SideIsSane(info.image_width) && SideIsSane(info.image_height);
    if (sane) jpeg_start_decompress(&info);
    if (!sane || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        ReportLoadFailure(fileName, load_problem::kUnknownPicture);
        return;
    }
    const size_t rowSpan = static_cast<size_t>(info.output_components) * info.output_width;
    const int imageHeight = static_cast<int>(info.output_height);
    pixels = static_cast<unsigned char*>(std::malloc(rowSpan * imageHeight));
    rows = static_cast<JSAMPROW*>(std::malloc(sizeof(JSAMPROW) * imageHeight));
    if (pixels == nullptr || rows == nullptr) {
        std::free(pixels);
        std::free(rows);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        ReportLoadFailure(fileName, load_problem::kOutOfMemory);
        return;
    }
    // Scanline k from the top goes to row height - 1 - k, so the buffer holds
    // the bottom row first like the BMP and TGA data.
    for (int i = 0; i < imageHeight; ++i) rows[i] = pixels + (imageHeight - 1 - i) * rowSpan;
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, rows + info.output_scanline, info.output_height - info.output_scanline);
    }
    std::free(rows);
    rows = nullptr;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (errors.base.num_warnings > 0) std::fprintf(stderr, "%s\n", errors.firstWarning);

    Clear();
    data = pixels;
    width = scaledWidth = static_cast<int>(info.output_width);
    height = scaledHeight = imageHeight;
    bitDepth = 24;
    textureType = 3;
}

unsigned char* CTexture::CreateBlank(int blankHeight, int blankWidth)
{
    if (!SideIsSane(blankWidth) || !SideIsSane(blankHeight)) return nullptr;
    Clear();
    height = blankHeight;
    width = blankWidth;
    bitDepth = 24;
    textureType = 1;
    data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(blankWidth) * blankHeight * 3));
    return data;
}

void CTexture::SetPixel(int x, int y, int red, int green, int blue)
{
    unsigned char* pixel = data + (static_cast<size_t>(width) * y + x) * 3;
    pixel[0] = static_cast<unsigned char>(std::clamp(red, 0, 255));
    pixel[1] = static_cast<unsigned char>(std::clamp(green, 0, 255));
    pixel[2] = static_cast<unsigned char>(std::clamp(blue, 0, 255));
}

void CTexture::Upload() { Send(true); }

void CTexture::UploadBaseLevel() { Send(false); }

void CTexture::Send(bool withMipmaps)
{
    GLenum format = 0;
    int uploadWidth = 0;
    int uploadHeight = 0;
    if (!UploadFormat(*this, format, uploadWidth, uploadHeight)) return;
    // Rows are packed without padding; OpenGL's default would read each row
    // as if padded to 4 bytes, past the end of the buffer.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLU scales a picture whose sides are no powers of two to ones that are;
    // such a picture keeps its chain, so that its first level stays the same.
    const auto powerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    if (withMipmaps || !powerOfTwo(uploadWidth) || !powerOfTwo(uploadHeight)) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, format, uploadWidth, uploadHeight, format, GL_UNSIGNED_BYTE, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), uploadWidth, uploadHeight, 0, format,
                     GL_UNSIGNED_BYTE, data);
    }
    glPopClientAttrib();
}
