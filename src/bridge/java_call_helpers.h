#pragma once
// The generic helpers through which every host operation is made: a Java
// static method named by class path, method name and JNI signature, called
// with the given arguments on the installed host channel. A method the
// channel does not know is not called; the helper answers "", 0 or false.

#include <cstdint>
#include <string>

class JavaCallHelpers {
  public:
    static void CallVoidReturnJavaFunc(const char* classPath, const char* method, const char* signature);
    static void CallVoidReturnJavaFunc(const char* classPath, const char* method, const char* signature,
                                       std::int32_t a);
    static void CallVoidReturnJavaFuncL(const char* classPath, const char* method, const char* signature,
                                        std::int64_t a);
    static void CallVoidReturnJavaFuncIL(const char* classPath, const char* method, const char* signature,
                                         std::int32_t a, std::int64_t b);
    static void CallVoidReturnJavaFuncII(const char* classPath, const char* method, const char* signature,
                                         std::int32_t a, std::int32_t b);
    static void CallVoidReturnJavaFuncIII(const char* classPath, const char* method, const char* signature,
                                          std::int32_t a, std::int32_t b, std::int32_t c);
    static std::int32_t CallIntReturnJavaFunc(const char* classPath, const char* method,
                                              const char* signature);
    static std::int32_t CallIntReturnJavaFuncI(const char* classPath, const char* method,
                                               const char* signature, std::int32_t a);
    static bool CallBoolReturnJavaFunc(const char* classPath, const char* method, const char* signature);
    static std::string CallStringReturnJavaFunc(const char* classPath, const char* method,
                                                const char* signature);
    static std::string CallStringReturnJavaFunc(const char* classPath, const char* method,
                                                const char* signature, std::int32_t a);
};
