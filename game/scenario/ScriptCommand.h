#pragma once
// The script-command language of scenario lines: keyword "(" arguments ")", arguments
// split on '/', numbers parsed leniently (white space and a sign allowed, anything else 0).
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Positions in the keyword table; the command table in DialogueCommands.cpp names them.
enum class CommandKeyword : int {
    Unknown = -1,
    Scenario = 0,         // 시나리오
    DrawBackground,       // 배경출력
    RemoveBackground,     // 배경제거
    FadeBackground,       // 배경어둡게
    UndoBackground,       // 배경원상태
    DrawSD,               // SD출력
    RemoveSD,             // SD제거
    Transition,           // 트렌지션
    DrawCharacter,        // 캐릭터출력
    DrawExtra,            // 엑스트라출력
    DeleteCharacter,      // 캐릭터제거
    Distance,             // 거리
    Position,             // 위치
    DrawingTime,          // 출력시간
    MoveCharacter,        // 캐릭터이동
    OpenPhone,            // 핸드폰출력
    ClosePhone,           // 핸드폰제거
    PhoneMessage,         // 메시지
    PlayBgm,              // 배경음출력
    StopBgm,              // 배경음제거
    PlayEffect,           // 효과음출력
    StopEffect,           // 효과음제거
    JiyooVoice,           // 지유대사
    HannahVoice,          // 한나대사
    RuliVoice,            // 루리대사
    Choice,               // 선택지출력
    Gatcha,               // 가챠출력
    ShakeHorizontal,      // 좌우흔들림출력
    ShakeVertical,        // 상하흔들림출력
    Emoticon,             // 이모티콘출력
    ShowDate,             // 날짜출력
    HideDate,             // 날짜물음표
    DemoEnd,              // 데모엔드
    ConnectMode,          // 대사연결모드
    CinematicMode,        // 시네마틱모드
};

inline constexpr int kCommandKeywordCount = 35;

// The keyword text at a table position ("" outside the table).
const char* CommandKeywordText(CommandKeyword keyword);
// Exact match against the table; every character counts.
CommandKeyword FindCommandKeyword(std::string_view keyword);

struct ScriptCommand {
    bool hasParenthesis = false;    // without one there is no argument text at all
    std::string keyword;            // piece 0 of the split on '(' and ')'
    CommandKeyword id = CommandKeyword::Unknown;
    std::vector<std::string> args;  // piece 1 split on '/'; at least one (maybe empty)
};

ScriptCommand ParseScriptCommand(std::string_view text);

// How many arguments an entry reads before it looks at the count (1 for the others).
int ArgumentsRead(CommandKeyword keyword);

// Decimal 32-bit integer / float; surrounding white space and a sign accepted, otherwise 0.
int CommandInt(std::string_view text);
float CommandFloat(std::string_view text);

}  // namespace game
