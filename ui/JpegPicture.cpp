#include "ui/JpegPicture.h"

#include <QResource>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first

#include <jpeglib.h>

namespace quorvane {

// assets/help-picture.jpg, a resource of the program (ui/help.cmake) stored without compression,
// so that its data are the file's bytes where the program holds them, for as long as it runs.
std::span<const unsigned char> HelpPictureJpeg() {
    const QResource picture(QStringLiteral(":/quorvane/help-picture.jpg"));
    return {picture.data(), static_cast<std::size_t>(picture.size())};
}

namespace {

// Everything that must survive a jump back from libjpeg lives here, in the frame of
// DecodeJpeg, which no jump unwinds. It is plain data: nothing to destroy on the way out.
struct TDecodeState {
    jpeg_decompress_struct Decompressor;
    jpeg_error_mgr Errors;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    bool MultipleScans;
};

TDecodeState* StateOf(j_common_ptr info) {
    return static_cast<TDecodeState*>(info->client_data);
}

// libjpeg's own error_exit would end the program; ours goes back to the decoder.
[[noreturn]] void ExitWithMessage(j_common_ptr info) {
    TDecodeState* state = StateOf(info);
    (*info->err->format_message)(info, state->Message);
    std::longjmp(state->Jump, 1);
}

// Level -1 is a warning: corrupt data that libjpeg would step over, or the end of the bytes
// before the end of the picture. Our picture has neither, so stop there. Trace levels stay quiet.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0) {
        ExitWithMessage(info);
    }
}

// A corrupt frame header can claim up to 65500 x 65500 pixels; refuse what no picture of ours
// comes near, as Qt's own image reader does, rather than reserve gigabytes for it.
constexpr std::size_t LargestImageBytes = std::size_t(256) << 20;

bool Refuse(char* message, const char* reason, JDIMENSION width, JDIMENSION height) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s: %u x %u pixels", reason, unsigned(width),
                  unsigned(height));
    return false;
}

// Asked before libjpeg sets up its buffers, which for a progressive file hold the whole picture.
bool SizeIsSane(const jpeg_decompress_struct* info, char* message) {
    if (std::size_t(info->image_width) * info->image_height * 3 > LargestImageBytes) {
        return Refuse(message, "Picture too large", info->image_width, info->image_height);
    }
    return true;
}

// A separate function, so that the temporary image is gone before libjpeg is called again.
bool MakeImage(QImage* image, const jpeg_decompress_struct* info, char* message) {
    *image = QImage(int(info->output_width), int(info->output_height), QImage::Format_RGB888);
    if (image->isNull()) {
        return Refuse(message, "Not enough memory for the picture", info->output_width,
                      info->output_height);
    }
    return true;
}

// The C-style part: a jump from libjpeg lands at the setjmp below, so this function holds no
// local that has a destructor, and nothing it changes after setjmp is read after a jump other
// than through `state`, which lives in the caller's frame.
bool RunDecoder(const unsigned char* bytes, std::size_t size, TDecodeState* state, QImage* image) {
    jpeg_decompress_struct* info = &state->Decompressor;
    info->err = jpeg_std_error(&state->Errors);
    state->Errors.error_exit = ExitWithMessage;
    state->Errors.emit_message = EmitMessage;
    info->client_data = state;
    if (setjmp(state->Jump) != 0) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info); // keeps err and client_data, clears the rest
    jpeg_mem_src(info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    if (!SizeIsSane(info, state->Message)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    state->MultipleScans = jpeg_has_multiple_scans(info) != FALSE;
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (!MakeImage(image, info, state->Message)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

} // namespace

TJpegPicture DecodeJpeg(std::span<const unsigned char> bytes) {
    TDecodeState state{};
    TJpegPicture picture;
    if (!RunDecoder(bytes.data(), bytes.size(), &state, &picture.Image)) {
        throw JpegError(state.Message);
    }
    picture.MultipleScans = state.MultipleScans;
    return picture;
}

} // namespace quorvane
