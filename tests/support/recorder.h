#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

/// A component that writes each life-cycle call it receives into a shared journal as
/// "<label>.<Hook>", so tests can assert the order across several components.
class Recorder : public platform::Component {
  public:
    using Journal = std::shared_ptr<std::vector<std::string>>;
    Recorder(Journal journal, std::string label)
        : m_journal(std::move(journal)), m_label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { m_journal->push_back(m_label + "." + hook); }
    Journal m_journal;
    std::string m_label;
};

inline Recorder::Journal NewJournal() {
    return std::make_shared<std::vector<std::string>>();
}

/// The journal without its per-frame entries, so a test can state only the transitions.
inline std::vector<std::string> Transitions(const Recorder::Journal& journal) {
    std::vector<std::string> out;
    for (auto& e : *journal)
        if (e.find("Update") == std::string::npos) out.push_back(e);
    return out;
}
