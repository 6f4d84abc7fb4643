// SPDX-License-Identifier: MIT
#ifdef __ANDROID__

#include "platform/sdk/AndroidAdSdk.h"

#include <SDL.h>

#include <tuple>

#include "platform/log/Log.h"
#include "platform/sdk/MessageReceiver.h"

namespace engine {

namespace {

// Bridges the game to a Java ad SDK through JNI. The constructor looks up the class, its instance
// and its two methods once, and keeps the reason in error_ if there is no instance; ConnectAndroid
// turns that into a null result. Calls go out directly from ShowAd and ShowToast. Answers come
// back through the exported native function, which copies the texts into a shared queue, and
// Deliver empties that queue in the input phase of the frame.
struct Message {
    std::string object, method, text;
};
// The queue lives outside the class because Java calls a static function that knows no
// AndroidAdSdk object. Every access to it must hold this mutex.
std::mutex queueMutex;
std::vector<Message> queue;

JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

// Clears a pending Java exception and says what it was.
bool TakeException(JNIEnv* env, std::string* what) {
    if (!env->ExceptionCheck()) return false;
    // The order matters: the throwable is fetched before the clear loses it, and the clear comes
    // before the lookups below, since JNI forbids most calls while an exception is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (what) {
        *what = "Java exception";
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            if (text && !env->ExceptionCheck()) {
                const char* chars = env->GetStringUTFChars(text, nullptr);
                *what = chars;
                env->ReleaseStringUTFChars(text, chars);
            }
            // toString may throw as well. Clearing that too means the caller continues with
            // nothing pending, and the text stays "Java exception".
            env->ExceptionClear();
        }
    }
    return true;
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

AndroidAdSdk::AndroidAdSdk(World& world) : world_(world) {
    JNIEnv* env = Env();
    std::string failure;
    if (!env) {
        error_ = "no Java environment";
    } else if (jclass local = env->FindClass("cn/qx/sdk/common/SDKControl"); !local || TakeException(env, &failure)) {
        error_ = failure.empty() ? "class cn.qx.sdk.common.SDKControl not found" : failure;
    } else {
        // FindClass returns a local reference, which is not valid for keeping in a member; the
        // global one lasts until the destructor deletes it.
        class_ = static_cast<jclass>(env->NewGlobalRef(local));
        jmethodID getInstance = env->GetStaticMethodID(class_, "getInstance", "()Lcn/qx/sdk/common/SDKControl;");
        jobject object =
            getInstance && !TakeException(env, &failure) ? env->CallStaticObjectMethod(class_, getInstance) : nullptr;
        if (TakeException(env, &failure) || !object) {
            error_ = failure.empty() ? "getInstance returned nothing" : failure;
        } else {
            instance_ = env->NewGlobalRef(object);
            showAd_ = env->GetMethodID(class_, "showAd", "(Ljava/lang/String;)V");
            showToast_ = env->GetMethodID(class_, "showToast", "(Ljava/lang/String;F)V");
            // A method that is not found leaves its ID null, and the matching ShowAd or ShowToast
            // then returns without calling Java.
            TakeException(env, nullptr);
        }
    }
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { Deliver(); }, 60);
}

AndroidAdSdk::~AndroidAdSdk() {
    world_.RemovePhaseHandler(phaseHandler_);
    // class_ can be set while instance_ is null, when getInstance failed, so each is checked by
    // itself.
    if (JNIEnv* env = Env()) {
        if (instance_) env->DeleteGlobalRef(instance_);
        if (class_) env->DeleteGlobalRef(class_);
    }
}

void AndroidAdSdk::ShowAd(std::string_view adId) {
    JNIEnv* env = Env();
    if (!env || !instance_ || !showAd_) return;
    // The copy gives JNI the terminating zero that a string_view does not promise.
    jstring id = env->NewStringUTF(std::string(adId).c_str());
    env->CallVoidMethod(instance_, showAd_, id);
    // Local references are freed only when native code returns to Java, so a long-running native
    // loop would pile them up without this.
    env->DeleteLocalRef(id);
    std::string what;
    if (TakeException(env, &what)) LogError("showAd failed: " + what);
}

void AndroidAdSdk::ShowToast(std::string_view message, float seconds) {
    JNIEnv* env = Env();
    if (!env || !instance_ || !showToast_) return;
    jstring text = env->NewStringUTF(std::string(message).c_str());
    env->CallVoidMethod(instance_, showToast_, text, static_cast<jfloat>(seconds));
    env->DeleteLocalRef(text);
    std::string what;
    if (TakeException(env, &what)) LogError("showToast failed: " + what);
}

void AndroidAdSdk::Enqueue(std::string object, std::string method, std::string text) {
    std::lock_guard lock(queueMutex);
    queue.push_back({std::move(object), std::move(method), std::move(text)});
}

// The lock is released before any receiver runs. A receiver may ask for another ad, and an answer
// queued on this same thread would otherwise lock the mutex twice. Messages that arrive meanwhile
// wait for the next frame.
void AndroidAdSdk::Deliver() {
    std::vector<Message> due;
    {
        std::lock_guard lock(queueMutex);
        due.swap(queue);
    }
    for (const Message& m : due) SendMessageTo(m.object, m.method, m.text);
}

NativeAdSdk* ConnectAndroid(World& world, std::string* error) {
    auto& sdk = world.Service<AndroidAdSdk>();
    if (sdk.connected()) return &sdk;
    if (error) *error = sdk.error();
    return nullptr;
}

}  // namespace engine

// The Java runtime finds this function by its name, which encodes package, class and method;
// renaming either side alone breaks the link.
extern "C" JNIEXPORT void JNICALL Java_cn_qx_sdk_common_SDKControl_sendMessage(JNIEnv* env, jclass, jstring object,
                                                                               jstring method, jstring text) {
    engine::AndroidAdSdk::Enqueue(engine::FromJava(env, object), engine::FromJava(env, method),
                                  engine::FromJava(env, text));
}

#endif
