#pragma once
// Saving the drawing as a picture: image 1, drawn by draw_flowsheet_picture just before, is
// written as a BMP, JPEG or PNG file; the pattern chosen in the requester decides the format.

#include <string>
#include <string_view>

namespace veskaro {

// The picture drawn for the export.
constexpr int PICTURE_EXPORT_IMAGE = 1;

inline constexpr std::string_view PICTURE_TITLE_GERMAN = "Speichern als Bild";
inline constexpr std::string_view PICTURE_TITLE_SPANISH = "Guardar como imagen";
inline constexpr std::string_view PICTURE_TITLE_ENGLISH = "Save as picture";
// The requester's patterns, blanks as they stand.
inline constexpr std::string_view PICTURE_FILE_PATTERN = "BMP Format|*.bmp| JPEG Format|*.jpg | PNG Format|*.png ";

enum class PictureFormat { Bmp, Jpeg, Png };

// The format of a pattern index of the requester (0 BMP, 1 JPEG, 2 PNG, any other BMP).
PictureFormat picture_format_of_pattern(int pattern_index);
// The extension of a format without the dot ("bmp", "jpg", "png").
std::string_view picture_extension(PictureFormat format);
// The path the picture is written to: `path` with "." and the format's extension appended unless
// the extension of its file name, in lower case, already is that one.
std::string picture_path_for_format(const std::string& path, PictureFormat format);
// Writes image 1 to `path` in `format`; true when the platform wrote it.
bool save_picture_file(const std::string& path, PictureFormat format);

// The command: asks for a name and a format, remembers the folder in last_used_directory and
// writes image 1. Cancelled: nothing written, nothing changed. flowsheet_path stays as it was. A
// failed write tells the user with the system's reason; a file already there stays as it was.
void save_flowsheet_picture();

}  // namespace veskaro
