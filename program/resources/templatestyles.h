// Styles and numbers shared by the dialog templates.
#pragma once

#include "win16.h"

constexpr INT16 IDC_STATIC = -1;  // a label, never addressed

constexpr DWORD DIALOG_STYLE =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD FIELD_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD RESULT_STYLE = FIELD_STYLE | ES_READONLY;  // shows what was calculated
constexpr DWORD LIST_STYLE =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_SIMPLE | CBS_SORT;
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD RTEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT;
constexpr DWORD LTEXT_STYLE = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

static_assert(DIALOG_STYLE == 0x90C800C0);
static_assert(FIELD_STYLE == 0x50810080);
static_assert(RESULT_STYLE == 0x50810880);
static_assert(LIST_STYLE == 0x50210101);
static_assert(BUTTON_STYLE == 0x50010000);
static_assert(RTEXT_STYLE == 0x50020002);
static_assert(LTEXT_STYLE == 0x50020000);
