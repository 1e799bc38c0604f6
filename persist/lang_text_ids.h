#pragma once
// Names for the entries of the language table that the program shows, after what the built-in
// (English) pack says there. A number is the entry's place among the strings of every pack.

#include "persist/lang_pack.h"

enum class LangText : int {
    FolderTree = 10,
    FilterByStars = 11,
    ShowInstalledFonts = 12,
    ChooseSampleTextPreset = 13,
    TextModeUnicodeOrAnsi = 14,
    UseTabStopMarkers = 15,
    Sort = 17,
    EditSampleText = 18,
    ShowFirst50Glyphs = 19,
    AddTextToPresets = 20,
    DeleteTextFromPresets = 21,
    SortByFileName = 22,
    SortByFolder = 23,
    SortByExtension = 24,
    AvailableOnceListLoaded = 25, // "These items become available once the whole list has loaded"
    SortByFontName = 26,
    SortByCyrillic = 27,
    SortByTextWidth = 28, // "Current text width"
    SortByGlyphseekMatch = 29,
    FileMenu = 30,
    ViewMenu = 31,
    ListMenu = 32,
    FindByFontName = 33, // "Find by font name in selected folder(s)..."
    ClearList = 35,
    ClearTabStopMarkers = 36,
    ShowFontTitles = 37,
    CellSpaces = 38,
    TextAlignment = 39,
    AlignLeft = 40,
    AlignCenter = 41,
    AlignRight = 42,
    TabRulerHint = 43,   // "Click here to add a tab stop; right-click a marker to remove it"
    SampleSizeHint = 46, // "Sample text size in points (click to enter a new size)"
    CharMap = 47,
    Zoom = 48,
    AutoScale = 49,
    AutoScaleHint = 50,
    ShowCurves = 51,
    SwitchFillColor = 52,
    GeneralPage = 53,
    CopyrightsPage = 54,
    PanosePage = 55,
    InfoName = 56,
    InfoUniqueName = 57,
    InfoFamily = 58,
    InfoStyle = 59,
    InfoFilePaths = 60,
    InfoFiles = 61,
    InfoCharCount = 62,
    InfoCharSets = 63,
    InfoReadFromFile = 64,
    InfoCopyright = 65,
    InfoVersion = 66,
    InfoTrademark = 67,
    InfoManufacturer = 68,
    InfoDesigner = 69,
    InfoDescription = 70,
    InfoLicense = 71,
    InfoEmbeddable = 72,
    EmbedYes = 73,
    EmbedRestricted = 74,
    EmbedNo = 75,
    FindByNameTitle = 76,
    ClearListBeforeStart = 78,
    Subfolders = 79,
    Find = 80,
    ClearHistory = 84,
    LoadingTheList = 85,
    LoadingProgress = 86,
    EmptyListHint = 87, // "The list is empty. Open a folder or drag font files here."
    NoFontsMatchFilter = 88,
    DragRowBorderHint = 91, // "Drag the border between rows to change the size"
    DragToSeeRestHint = 92, // "Drag to see the rest of the text"
    ClickFontNameHint = 93, // "Click the font name to see its details"
    PathHistoryHint = 94, // "History of opened folders"
    SendSelectedToTop = 95,
    DeleteFromList = 101,
    StarSetUnset = 106,
    SendStarredToTop = 107,
    Loading = 131,
    FontFileUnreadable = 132,     // "The font file is missing or cannot be read"
    FavoritesMode = 134,
    ListOnlyMode = 135,
    EditTextTurnsOffGlyphs = 136, // asks whether to stop showing the first 50 glyphs to edit the text
    OutOfDate = 137,              // "(out of date)"
    SettingsNotSaved = 138,       // a settings file could not be written
    Glyphs = 139,
    HiddenByFilter = 140,
    ListFormatDiffers = 141, // "The records cannot be appended: this list file has a different format."
    Error = 142,
    SaveList = 143,
    UncodedGlyphsNotShown = 149,
    SelectNextStarred = 151,
    SelectPreviousStarred = 152,
    SlideTextsHint = 153,         // "Drag to slide the texts of all rows sideways"
    DoubleClickResetsSlide = 154, // "double-click returns them to the start"
    SaveAs = 155,
    CurvesMenu = 156,
    UnknownTag = 157,
    Stop = 159,
    CollectingFiles = 160,
    Found = 161,
    Stopped = 162,
    Finished = 163,
    FindAgain = 164,
    UpperCase = 184,
    LowerCase = 185,
    Tags = 186,
    FilterByTags = 187,
    RenameTagHint = 188,
    DeleteHint = 189,
    AddTag = 190,
    RemoveFalseTags = 191,
    RemoveFalseTagsHint = 192,
    CaptionEnterApplies = 193,
    CaptionEscapeCancels = 194,
    TagCountHint = 195,
    SelectedFontsWithTag = 196,
    ClearAllFilters = 199,
    WithoutTags = 200,
    FilterSearchInList = 201, // "Filter / Search in list", the filter window and its menu item
    Styles = 204,             // the styles panel's page and its View menu item
    StylePresetsPlaceholder = 205,
    Fill = 206,
    Outline = 207,
    OutlineOffset = 208, // "Offset (x, y)"
    ListBackground = 209,
    HideAllExtras = 210,
    SaveStyleAsPreset = 211,
    RandomColors = 212,
    ResetStyles = 213,
    NegativeDarkBackground = 215,
    CopyFontNames = 216,
    FilterList = 217,
    SelectInList = 218,
    CancelFilter = 219,
    ResetFilterSettings = 220,
    TextToSearchFor = 221,
    WhereToSearch = 222,
    SearchInFontName = 223,
    SearchInFileName = 224,
    SearchInFilePath = 225,
    TagsLabel = 226,              // "Tags:"
    StylesLabel = 227,            // "Styles:"
    RegularNoStyle = 228,         // "Regular / No style"
    FilterFieldsNarrowDown = 229, // "All fields except the text narrow down the results (logical AND)."
    FilterPausesLoading = 230,    // "Applying a filter pauses the loading of the list"
    OpenList = 231,
    CopyFullFileNames = 232,
    InstalledFontsNotice = 233, // the installed-fonts mode shows the list as all programs see it
    SortByDate = 234,
    // Ours, after the strings every version knows.
    FontsLeftOutOfList = 235, // %1 = fonts whose paths a list file cannot hold
    TagsNotStored = 236,      // %1 = fonts; the program adds the folders, one a line
    OpenFolder = 237,
    OpenFontFiles = 238,
    Exit = 239,
    FontFilesFilter = 240, // names of the file kinds in the open and save dialogs
    AllFilesFilter = 241,
    LetternestListFilter = 242,
    LendglyphSetFilter = 243,
    SortList = 244,
    SelectedOfAll = 245, // "Selected / All", the hint of the counter
    History = 246,
    Computer = 247, // the folder tree's root
    StopLoading = 248,
    StopLoadingHint = 249,
    StyleBold = 250, // the filter window's style items after "Regular"
    StyleItalic = 251,
    StyleStrikeout = 252,
    StyleUnderscore = 253,
    StyleNegative = 254,
    StyleOutline = 255,
    ListHasTooManyFonts = 256, // %1 = the list file, %2 = the most fonts a list may hold
    FolderTreeHint = 257,
    HistoryWithSubfolders = 258, // %1 = the folder
    RemoveFalseTagsQuestion = 259, // %1 = fonts, %2 = the tag numbers
    RemoveTagQuestion = 260,       // %1 = tag number, %2 = caption, %3 = fonts carrying it
    FilterCoveredPart = 261,       // %1 = fonts judged, %2 = all fonts
    NoFalseTags = 262,
    CopyAsAi = 263,
    SaveAsAi = 264,
    CopyAsSvgText = 265,
    CopyAsSvg = 266,
    SaveAsSvg = 267,
    CopyEmf = 268,
    SaveEmf = 269,
    FontInfoCaption = 270, // the information window's caption while it shows no font
    CharLabel = 271,       // "Char:"
    HexLabel = 272,
    DecLabel = 273,
    Baseline = 274,
    CharacterMenu = 275,   // hint of the character menu button
    CellSize = 276,        // hint of the cell-size slider
    ZoomHint = 277,        // hint of the zoom slider
    FontNotLoadedForExport = 278,
    Negative = 279,             // the character map's dark-look button
};

inline QString lang_string(LangText text)
{
    return lang_string(static_cast<int>(text));
}
