/*
 * Holds the process-wide profile, its starting values and the atomic copies of two fields, which
 * change only when PublishHostValues runs.
 */
#include "profile/app_manager.h"

#include "profile/decimal_reading.h"

AppManager* AppManager::GetInstance() {
    static AppManager instance;
    return &instance;
}

AppManager::AppManager() : S_SAVE_DATA{} {}

void AppManager::PublishHostValues() {
    hostUserLevel_.store(m_iUserLevel);
    hostMessageAlarm_.store(m_bMessageAlarm);
}

void AppManager::NewProfile() {
    m_lUserMoney = 10000;
    m_lComMoney = 10000;
    m_lUserLevelMoney = 10000;
    m_lPointStake = 100;
    m_iUserLevel = 1;
    m_lBestUserMoney = 1000;
    m_iBgSetting = 0;
    // Read from appInfo, so the host's texts must be in place before a new profile is made.
    m_iSaveVer = DecimalReading::ReadInt32(appInfo.strings[2]);
    m_bBGM = true;
    m_bSound = true;
    m_bMessageAlarm = true;
    m_bVibrate = false;
}
