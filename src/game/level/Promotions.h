// The level panels' promotion buttons: each opens a sibling title's store page.
#pragma once

namespace fd {

class GameManager;

class Promotions {
public:
    explicit Promotions(GameManager& gm) : mGm(gm) {}
    /// Opens the store page of the build's promotion `index` (0..2) through the platform's open-link
    /// call; an index past the build's list throws std::out_of_range.
    void Open(int index);

private:
    GameManager& mGm;
};

}  // namespace fd
