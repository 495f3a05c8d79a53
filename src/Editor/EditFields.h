#pragma once
// The inspector's fields: one editor field per leaf type of the reflection registry, and
// the member tree that walks a component's registered members down to those fields.
//
// Edits are written straight into the live value, the frame the field commits them:
// nothing is re-initialised and nothing is undone. Every field must be drawn inside a GUI
// frame (between the GUI's NewFrame and Render).
#include <string>

namespace Components {
class Sprite;
}

namespace EditFields {

// Puts an editor field into every leaf type the registry knows ("int", "short",
// "unsigned", "long", "float", "double", "bool", "char", "std::string" and the sprite's
// texture wrapper). Safe to call more than once.
void InstallEditFields();

// What the texture field's "Change my texture" button does with the sprite it belongs to
// (`topRow`: the field is the sprite's top-row texture, not its main one); nothing until the
// editor's windows set it.
using TextureChooserOpener = void (*)(Components::Sprite& sprite, bool topRow);
void SetTextureChooserOpener(TextureChooserOpener opener);

// Draws a whole component (`value` is the address of the complete component object, as
// the scene loader hands it to the registry) as a tree node labelled with its type name,
// its members inside. An unknown or placeholder type draws nothing.
void DrawComponent(const std::string& typeName, void* value);

// Draws one value of a registered type: a leaf through its field, labelled `label`; a
// value with members as a tree node labelled with the type name, three spaces and
// `label`, its members inside in key order.
void DrawValue(const std::string& typeName, void* value, const std::string& label);

}  // namespace EditFields
