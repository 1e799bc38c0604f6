#pragma once
// What the character menu asks to be done with the selected character's outline.

enum class CharExport { CopyAi, SaveAi, CopySvgText, CopySvg, SaveSvg };
