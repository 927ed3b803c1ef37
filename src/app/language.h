#pragma once
// The language tables: the names of the component codes, the labels of the data fields and the
// names of the media, in the interface language. The tables themselves (component_names,
// field_labels, medium_names) and their safe readers live in the model.

#include <string_view>

namespace veskaro {

// The interface language that ui_language selects: "deutsch" German, "spanisch" Spanish, any
// other text English.
enum class Language { German, Spanish, English };
Language interface_language();
// The one of three texts that belongs to the interface language.
std::string_view text_in_language(std::string_view german, std::string_view spanish, std::string_view english);

// Fill their table for the interface language. Only the entries the language assigns are
// written; every language assigns the same entries, nothing else is emptied.
void fill_component_name_table();
void fill_field_name_table();
void fill_medium_name_table();

}  // namespace veskaro
