/*
 * Defines the constant texts of the information pages and of sharing, one set for the desktop and
 * one for the browser edition. Passages common to both editions are macros, joined to each
 * edition's own ending by literal concatenation at compile time; they are undefined again at the
 * end.
 */
#include "host/host_texts.h"

#include "host/product.h"

namespace HostTexts {

const char* const kPrivacyTitle = "개인정보 처리방침";

// States what is stored and that nothing is sent. Code that saves another kind of data or opens a
// connection makes both this text and kBrowserPrivacyBody untrue; the two are separate literals
// and have to be changed together.
const char* const kPrivacyBody =
    "Petalfold Matgo는 이 컴퓨터 밖으로 아무 정보도 보내지 않습니다.\n"
    "\n"
    "1. 저장하는 정보: 게임 머니, 레벨, 전적, 옵션, 순위 기록과 업적 진행도만 이 컴퓨터의 "
    "데이터 폴더에 저장합니다.\n"
    "\n"
    "2. 보내는 정보: 없습니다. 로그인, 광고 추적, 통계 수집을 하지 않으며 네트워크에 연결하지 "
    "않습니다. 광고는 게임 안에서 그려 보이는 연습용 화면입니다.\n"
    "\n"
    "3. 지우는 방법: 데이터 폴더의 파일을 지우면 모든 기록이 사라집니다.\n"
    "\n"
    "4. 문의: 게임과 함께 배포된 README를 참고해 주세요.";

// The project page's paragraphs that both editions share; a literal, so that each page stays one
// constant text.
#define PF_ABOUT_THE_GAME                                                                                             \
    "한 사람과 컴퓨터가 겨루는 두 사람 고스톱(맞고)입니다.\n"                                   \
    "\n"                                                                                                              \
    "같은 달의 패를 맞춰 광, 열끗, 띠, 피를 모으고, 7점부터 고 또는 스톱을 부릅니다.\n" \
    "\n"                                                                                                              \
    "그림, 소리, 카드 디자인은 모두 이 프로젝트에서 새로 만들었습니다. "                   \
    "글꼴은 나눔스퀘어라운드(SIL Open Font License)입니다.\n"                                           \
    "\n"

const char* const kProjectTitle = Product::kName;

// The shared part ends with an empty line, so the edition's own sentence starts a new paragraph.
const char* const kProjectBody =
    PF_ABOUT_THE_GAME "데스크톱판에는 스토어가 없습니다. 새 버전은 배포된 소스에서 ./run 으로 빌드하세요.";

// The invitation both editions' share texts open with.
#define PF_INVITATION "Petalfold Matgo - 컴퓨터와 겨루는 두 사람 고스톱! 같이 한 판 해요. "

const char* const kShareText = PF_INVITATION "소스에서 ./run 한 줄이면 바로 시작합니다.";

// Differs from the desktop statement in where the data is kept, how it is deleted and when the
// network is used.
const char* const kBrowserPrivacyBody =
    "Petalfold Matgo는 이 브라우저 밖으로 아무 정보도 보내지 않습니다.\n"
    "\n"
    "1. 저장하는 정보: 게임 머니, 레벨, 전적, 옵션, 순위 기록과 업적 진행도만 이 브라우저의 "
    "사이트 저장소에 저장합니다.\n"
    "\n"
    "2. 보내는 정보: 없습니다. 로그인, 광고 추적, 통계 수집을 하지 않으며 게임을 받은 뒤에는 "
    "네트워크를 쓰지 않습니다. 광고는 게임 안에서 그려 보이는 연습용 화면입니다.\n"
    "\n"
    "3. 지우는 방법: 브라우저 설정에서 이 사이트의 데이터를 지우면 모든 기록이 사라집니다.\n"
    "\n"
    "4. 문의: 게임과 함께 배포된 README를 참고해 주세요.";

const char* const kBrowserProjectBody =
    PF_ABOUT_THE_GAME "브라우저판에는 스토어가 없습니다. 새 버전은 이 페이지를 다시 열면 받습니다.";

// The invitation's closing blank separates it from whatever is appended.
const char* const kBrowserShareText = PF_INVITATION;

#undef PF_ABOUT_THE_GAME
#undef PF_INVITATION

}  // namespace HostTexts
