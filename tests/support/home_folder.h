#pragma once
// Points HOME and XDG_CONFIG_HOME into a folder of the test's own while it lives, so
// the program's settings file, Documents folder and work files are never the user's.
#include <cstdlib>
#include <string>

class HomeFolder {
public:
    explicit HomeFolder(const std::string& folder) : m_home(Get("HOME")), m_config(Get("XDG_CONFIG_HOME")) {
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    }
    ~HomeFolder() {
        Put("HOME", m_home);
        Put("XDG_CONFIG_HOME", m_config);
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

private:
    static std::string Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "";
    }
    static void Put(const char* name, const std::string& value) {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }

    std::string m_home;
    std::string m_config;
};
