#pragma once
// The designer's changes, carried into the scene's record of what was placed.
//
// An export writes the record (SceneManagement::Scene::GetPlaced), never the live objects,
// which play and drawing move every frame. So each change the editor makes to a live
// object is made to its record too, and nothing else ever reaches it: a field edit copies
// only the values the edit changed, not the rest of the component as play has left it.
//
// An object without a record (one that code built) is not saved, and changes to it stay
// unrecorded, except that switching its export on takes it into the record as it is then:
// the designer has chosen it. A scene without a record (built by code) is left alone.
#include <string>

class GameObject;

namespace Components {
class ComponentBase;
}

namespace PlacedEdits {

// A field edit: `before` and `after` are the component's PlacedMembers around it.
void FieldsEdited(GameObject& object, const std::string& typeName, const std::string& before,
                  const std::string& after);
// A new object made in the editor, or a clone of `source` (placed as the source was
// placed, or as it is when the source was not placed).
void ObjectMade(GameObject& object);
void ObjectCloned(GameObject& source, GameObject& clone);
void ObjectDeleted(GameObject& object);
// The export switch after it was flipped.
void ExportSwitched(GameObject& object);
// A component attached and not yet started, as a loaded one is recorded.
void ComponentAdded(GameObject& object, Components::ComponentBase& component);
void ComponentDeleted(GameObject& object, const std::string& typeName);

}  // namespace PlacedEdits
