// SPDX-License-Identifier: MIT
#pragma once
// The palette: every cell the map format holds, with the name its button
// carries ("Piece_brick2"), the letter drawn on its cells and its colour on
// the grid seen from above.
#include <array>

#include <glm/glm.hpp>

namespace treadfire::editor {

struct EditorPiece {
    char cell;           // the map character
    const char* name;    // after "Piece_"
    const char* text;    // key of its words in the language files
    const char* letter;  // drawn on the cell, "" for none
    glm::vec4 color;
};

inline constexpr std::array<EditorPiece, 16> kPieces{{
    {'.', "ground", "editor.piece_ground", "", {0.30f, 0.42f, 0.26f, 1.0f}},
    {'#', "border", "editor.piece_border", "", {0.16f, 0.17f, 0.20f, 1.0f}},
    {'1', "brick1", "editor.piece_brick1", "1", {0.72f, 0.42f, 0.30f, 1.0f}},
    {'2', "brick2", "editor.piece_brick2", "2", {0.66f, 0.36f, 0.26f, 1.0f}},
    {'3', "brick3", "editor.piece_brick3", "3", {0.58f, 0.30f, 0.22f, 1.0f}},
    {'4', "brick4", "editor.piece_brick4", "4", {0.50f, 0.24f, 0.18f, 1.0f}},
    {'B', "breakable", "editor.piece_breakable", "B", {0.62f, 0.56f, 0.42f, 1.0f}},
    {'X', "barrel", "editor.piece_barrel", "X", {0.86f, 0.22f, 0.16f, 1.0f}},
    {'C', "crate", "editor.piece_crate", "+", {0.82f, 0.66f, 0.30f, 1.0f}},
    {'T', "tree", "editor.piece_tree", "", {0.12f, 0.36f, 0.14f, 1.0f}},
    {'R', "rock", "editor.piece_rock", "", {0.50f, 0.50f, 0.52f, 1.0f}},
    {'P', "start", "editor.piece_start", "P", {0.20f, 0.55f, 0.95f, 1.0f}},
    {'S', "spawner", "editor.piece_spawner", "S", {0.80f, 0.30f, 0.70f, 1.0f}},
    {'a', "spawn_a", "editor.piece_spawn_a", "a", {0.95f, 0.45f, 0.85f, 1.0f}},
    {'b', "spawn_b", "editor.piece_spawn_b", "b", {0.95f, 0.45f, 0.85f, 1.0f}},
    {'c', "spawn_c", "editor.piece_spawn_c", "c", {0.95f, 0.45f, 0.85f, 1.0f}},
}};

// The palette entry of a map character; ground for one it does not hold.
inline const EditorPiece& piece_of(char cell) {
    for (const EditorPiece& p : kPieces)
        if (p.cell == cell) return p;
    return kPieces[0];
}

}  // namespace treadfire::editor
