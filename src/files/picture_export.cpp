// Saving the drawing as a picture.
#include "files/picture_export.h"

#include <algorithm>
#include <cctype>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "files/flowsheet_file.h"
#include "platform/platform.h"

namespace veskaro {

namespace {

// One row per requester pattern, in the order of PICTURE_FILE_PATTERN.
struct PictureFormatRow {
  PictureFormat format;
  std::string_view extension;
};
// The row index is the requester's pattern index, so the rows must stay in the order of
// PICTURE_FILE_PATTERN; the first row is the fallback of both lookups below.
constexpr PictureFormatRow PICTURE_FORMATS[] = {
    {PictureFormat::Bmp, "bmp"},
    {PictureFormat::Jpeg, "jpg"},
    {PictureFormat::Png, "png"},
};

std::string lower_case(std::string text) {
  // Each byte goes to tolower as unsigned char, so bytes above 127 are never passed in as negative
  // values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

PictureFormat picture_format_of_pattern(int pattern_index) {
  const int count = static_cast<int>(std::size(PICTURE_FORMATS));
  // Any index outside the three rows, such as -1 or 3, gives BMP.
  return pattern_index >= 0 && pattern_index < count ? PICTURE_FORMATS[pattern_index].format : PictureFormat::Bmp;
}

std::string_view picture_extension(PictureFormat format) {
  for (const PictureFormatRow& row : PICTURE_FORMATS)
    if (row.format == format) return row.extension;
  return PICTURE_FORMATS[0].extension;
}

std::string picture_path_for_format(const std::string& path, PictureFormat format) {
  const std::string_view extension = picture_extension(format);
  // Only the case is ignored: "plan.PNG" saved as PNG keeps its name, while "plan.png" saved as
  // JPEG becomes "plan.png.jpg", with the other extension kept in front.
  if (lower_case(extension_of_path(path)) == extension) return path;
  return path + "." + std::string(extension);
}

bool save_picture_file(const std::string& path, PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg:
      return image_save_jpeg(PICTURE_EXPORT_IMAGE, path);
    case PictureFormat::Png:
      return image_save_png(PICTURE_EXPORT_IMAGE, path);
    case PictureFormat::Bmp:
      break;
  }
  return image_save_bmp(PICTURE_EXPORT_IMAGE, path);
}

void save_flowsheet_picture() {
  const std::string title(text_in_language(PICTURE_TITLE_GERMAN, PICTURE_TITLE_SPANISH, PICTURE_TITLE_ENGLISH));
  const std::string path = requester_save_file(title, requester_start_folder(), std::string(PICTURE_FILE_PATTERN), 0);
  if (path.empty()) return;
  // The folder is remembered before the write, so it stays remembered even when the write fails.
  last_used_directory = folder_of_path(path);
  // The format follows the pattern chosen in the requester, never the extension the user typed.
  const PictureFormat format = picture_format_of_pattern(requester_selected_pattern());
  const std::string written = picture_path_for_format(path, format);
  if (!save_picture_file(written, format)) show_file_not_saved(written);
}

}  // namespace veskaro
