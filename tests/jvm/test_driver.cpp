// The JVM test's driver: runs the real application headless inside the JVM
// and reaches the core's call helpers and requests. Built only into the test
// host library, never into the shipped one.

#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "app/game_application.h"
#include "bridge/exports/jni_tool.h"
#include "bridge/java_call_helpers.h"
#include "bridge/jni/jni_channel.h"
#include "bridge/jni_addon.h"
#include "bridge/jni_addon_data.h"
#include "bridge/platform_addon.h"
#include "framework/director.h"
#include "framework/headless_runner.h"
#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "shell/scene_navigation.h"

namespace {

// The runner is built from app and declared after it. Members are destroyed in reverse order, so
// the runner goes first, while app still exists; swapping the two lines would turn that round.
struct Session {
    GameApplication app;
    std::unique_ptr<fw::HeadlessRunner> runner;
};

// Null until launch and again after shutdown. step and writableDir test for that, so Java may call
// them without a session.
std::unique_ptr<Session> g_session;
// Both counts are shared by the reward, interstitial and previous-save requests, and neither
// launch nor shutdown sets them back to zero. A Java test should compare the count before and
// after its request.
int g_successes = 0;
int g_failures = 0;

// Holds its own UTF-8 copies of the three Java strings. The c_str() pointers handed to the call
// helpers point into them, so a Names object has to outlive the call it is made for.
struct Names {
    std::string cls, method, sig;
    Names(JNIEnv* env, jstring c, jstring m, jstring s)
        : cls(JStringToUtf8(env, c)), method(JStringToUtf8(env, m)), sig(JStringToUtf8(env, s)) {}
};

// Takes no arguments and captures nothing, so it can be handed over by name as a callback; the
// result goes into the global count because there is no other way back to the Java caller.
void CountSuccess() {
    ++g_successes;
}
void CountFailure() {
    ++g_failures;
}

}  // namespace

// Builds the name by which the JVM finds a native method: Java_, the package and class with
// underscores for dots, then the method, so DRIVER(jint, failures) ends in TestDriver_failures.
// The Java class must declare each one as a static native method, hence the jclass parameter, with
// the same name and types; renaming one side alone breaks the link at the first call.
#define DRIVER(ret, name) extern "C" JNIEXPORT ret JNICALL Java_com_raduzov_assist_test_TestDriver_##name

DRIVER(jboolean, launch)(JNIEnv*, jclass) {
    // The session has to be stored first, because the runner is built from the app inside it.
    g_session = std::make_unique<Session>();
    g_session->runner = std::make_unique<fw::HeadlessRunner>(g_session->app);
    // Set before launch() so that the path is already in place when the application starts.
    VexoUtil::SetWritablePath(g_session->runner->writableDir());
    // A false result leaves g_session set, so shutdown is still what releases it.
    return g_session->runner->launch() ? JNI_TRUE : JNI_FALSE;
}

DRIVER(void, step)(JNIEnv*, jclass, jdouble seconds) {
    if (g_session) g_session->runner->step(seconds);
}

DRIVER(void, shutdown)(JNIEnv*, jclass) {
    g_session.reset();
}

// Without a session Java gets an empty string, not null.
DRIVER(jstring, writableDir)(JNIEnv* env, jclass) {
    return Utf8ToJString(env, g_session ? g_session->runner->writableDir() : std::string());
}

// Asks the process-wide director and not g_session, so it needs no session check.
DRIVER(jboolean, isEnding)(JNIEnv*, jclass) {
    return fw::Director::getInstance()->isEnding() ? JNI_TRUE : JNI_FALSE;
}

DRIVER(jboolean, hasMainLayer)(JNIEnv*, jclass) {
    return FindMainLayer() != nullptr ? JNI_TRUE : JNI_FALSE;
}

DRIVER(jstring, appInfoString)(JNIEnv* env, jclass, jint index) {
    const S_APP_INFO& info = AppManager::GetInstance()->appInfo;
    // Indexes 0 to 5 are valid; any other, negative ones included, gives an empty string instead
    // of reading past the array.
    return Utf8ToJString(env, index >= 0 && index < 6 ? info.strings[index] : std::string());
}

DRIVER(jint, appInfoValue)(JNIEnv*, jclass, jint index) {
    const S_APP_INFO& info = AppManager::GetInstance()->appInfo;
    // Indexes 0 to 2 are valid. Others give 0, which the caller cannot tell from a stored 0.
    return index >= 0 && index < 3 ? info.values[index] : 0;
}

DRIVER(void, callVoid)(JNIEnv* env, jclass, jstring c, jstring m, jstring s) {
    Names n(env, c, m, s);
    JavaCallHelpers::CallVoidReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str());
}

DRIVER(jint, callInt)(JNIEnv* env, jclass, jstring c, jstring m, jstring s) {
    Names n(env, c, m, s);
    return JavaCallHelpers::CallIntReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str());
}

DRIVER(jint, callIntI)(JNIEnv* env, jclass, jstring c, jstring m, jstring s, jint a) {
    Names n(env, c, m, s);
    return JavaCallHelpers::CallIntReturnJavaFuncI(n.cls.c_str(), n.method.c_str(), n.sig.c_str(), a);
}

DRIVER(jboolean, callBool)(JNIEnv* env, jclass, jstring c, jstring m, jstring s) {
    Names n(env, c, m, s);
    return JavaCallHelpers::CallBoolReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str())
               ? JNI_TRUE
               : JNI_FALSE;
}

// The text crosses the border twice, from Java into a std::string and back into a new Java string,
// so a test comparing both ends covers both conversions.
DRIVER(jstring, callString)(JNIEnv* env, jclass, jstring c, jstring m, jstring s) {
    Names n(env, c, m, s);
    return Utf8ToJString(
        env, JavaCallHelpers::CallStringReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str()));
}

DRIVER(jstring, callStringI)(JNIEnv* env, jclass, jstring c, jstring m, jstring s, jint a) {
    Names n(env, c, m, s);
    return Utf8ToJString(
        env, JavaCallHelpers::CallStringReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str(), a));
}

// The third number is called d because c is already the class name.
DRIVER(void, callVoidIII)(JNIEnv* env, jclass, jstring c, jstring m, jstring s, jint a, jint b, jint d) {
    Names n(env, c, m, s);
    JavaCallHelpers::CallVoidReturnJavaFuncIII(n.cls.c_str(), n.method.c_str(), n.sig.c_str(), a, b, d);
}

DRIVER(void, callVoidL)(JNIEnv* env, jclass, jstring c, jstring m, jstring s, jlong a) {
    Names n(env, c, m, s);
    JavaCallHelpers::CallVoidReturnJavaFuncL(n.cls.c_str(), n.method.c_str(), n.sig.c_str(), a);
}

DRIVER(void, callVoidIL)(JNIEnv* env, jclass, jstring c, jstring m, jstring s, jint a, jlong b) {
    Names n(env, c, m, s);
    JavaCallHelpers::CallVoidReturnJavaFuncIL(n.cls.c_str(), n.method.c_str(), n.sig.c_str(), a, b);
}

DRIVER(jint, callIntFromNativeThread)(JNIEnv* env, jclass, jstring c, jstring m, jstring s) {
    // The strings are converted here, on the calling thread, because a JNIEnv is valid only on the
    // thread it belongs to. The worker is given no env, so the helper has to obtain one for a
    // thread the JVM did not start.
    Names n(env, c, m, s);
    jint result = -1;
    std::thread worker([&] {
        result = JavaCallHelpers::CallIntReturnJavaFunc(n.cls.c_str(), n.method.c_str(), n.sig.c_str());
    });
    // Joining first makes the worker's write to result visible and keeps the locals it captured by
    // reference alive until it is done.
    worker.join();
    return result;
}

DRIVER(jint, getCrossCursor)(JNIEnv*, jclass, jint cursor) {
    return PlatformAddon::GetCrossCursor(cursor);
}

DRIVER(void, sendLeaderBoard)(JNIEnv*, jclass, jint board, jlong value) {
    // Java has no unsigned long, so the bits are reinterpreted: a jlong of -1 arrives as
    // 18446744073709551615, which lets a test send values above Long.MAX_VALUE.
    PlatformAddon::SendLeaderBoard(board, static_cast<std::uint64_t>(value));
}

DRIVER(void, appFinishRequest)(JNIEnv*, jclass) {
    JNIAddon::AppFinishRequest();
}

DRIVER(void, requestRewardAds)(JNIEnv*, jclass) {
    // Returns nothing about the outcome; the test reads it from successes() and failures() once a
    // callback has run.
    JNITool::getInstance()->showRewardAds(0, CountSuccess, CountFailure);
}

DRIVER(void, requestInterstitial)(JNIEnv*, jclass) {
    JNITool::getInstance()->showInterstialAds(CountSuccess, CountFailure);
}

DRIVER(void, requestPrevSave)(JNIEnv*, jclass) {
    JNIAddonData::getPrevSaveData(CountSuccess, CountFailure);
}

DRIVER(jint, successes)(JNIEnv*, jclass) {
    return g_successes;
}

DRIVER(jint, failures)(JNIEnv*, jclass) {
    return g_failures;
}
