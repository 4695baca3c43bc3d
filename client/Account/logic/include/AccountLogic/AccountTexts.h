// What the account windows show and check, shared by their flows.
#pragma once

#include <regex>
#include <string>

inline constexpr char kNumberPlaceholder[] = "手机号码";
inline constexpr char kCodePlaceholder[] = "验证码";
inline constexpr char kGetCodeText[] = "获取验证码";
inline constexpr int kCodeCountdownSeconds = 60;
inline constexpr int kCountdownTickMs = 1000;

// The text of a field; "" while it shows its placeholder.
std::string FieldText(const std::string& text, const std::string& placeholder);
// "%d 秒" with the seconds.
std::string CountdownText(int seconds);
// A 1 and ten digits: the number check of the binding and the password reset.
const std::regex& ElevenDigitNumberPattern();
// Overwrites a secret before its text goes.
void WipeSecret(std::string& secret);

// The seconds before a new code may be asked for.
class CCodeCountdown {
public:
    void Start() { m_left = kCodeCountdownSeconds; }
    void Stop() { m_left = 0; }
    // One tick: the seconds left (0 when it has run out).
    int Tick() { return m_left > 0 ? --m_left : 0; }
    int Left() const { return m_left; }
    bool Running() const { return m_left > 0; }

private:
    int m_left = 0;
};
