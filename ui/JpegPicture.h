// The program's one JPEG decoder, for the help window's picture, kept in the program as JPEG
// bytes and decoded into a QImage when the help window is first shown (ui/HelpWindow.cpp), which a
// label then shows at the screen's resolution.
//
// DecodeJpeg hands the bytes to libjpeg through a memory source and reads the picture row by
// row straight into the image. libjpeg reports errors through our own error manager, which
// jumps back into the decoder; the decoder releases libjpeg's memory and only then throws, so
// no exception ever passes through libjpeg's C frames. A warning (such as a truncated file,
// which libjpeg would pad with grey) counts as an error: the picture is ours and must be whole.
#pragma once

#include <QImage>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace quorvane {

// A JPEG that cannot be decoded; what() is libjpeg's own message.
class JpegError : public std::runtime_error {
public:
    explicit JpegError(const std::string& message) : std::runtime_error(message) {}
};

struct TJpegPicture {
    QImage Image;               // RGB, 8 bits a channel, the picture's own size
    bool MultipleScans = false; // progressive or multi-scan file, as libjpeg reports it
};

// Throws JpegError when the bytes are not a whole, decodable JPEG.
TJpegPicture DecodeJpeg(std::span<const unsigned char> bytes);

// The help window's picture, embedded in the program when it is built.
std::span<const unsigned char> HelpPictureJpeg();

} // namespace quorvane
