#pragma once
// Whether the current press is on a UI control, so that game input under it is ignored.
namespace lh {

class CheckClickUIObj {
public:
    // Creates the UI event system ("EventSystem") when there is none. True with no press at all (nothing
    // to hand to the game), or when touch 0 (and with two or more touches, touch 1 as well) is over a UI
    // control. With a mouse the held left button is touch 0; a mouse that does not count as a touch
    // is judged by its button and position the same way.
    static bool CheckIsClickUIObj();
};

}  // namespace lh
