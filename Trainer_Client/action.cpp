#include "Trainer_Client/action.h"

#include "Utilities/Logger.h"
#include <cctype>
#include <limits>

namespace
{
// Reads one value per joint, tracing each as `label` + value.
template <typename T>
bool readJoints(std::istream& in, T (&values)[state::JOINT_COUNT], const char* label, LogStream& log)
{
    for (int j = 0; j < state::JOINT_COUNT; ++j)
    {
        if (!(in >> values[j]))
            return false;
        log << label << values[j];
    }
    log << std::endl;
    return true;
}

// Written with enough digits to read back the same values.
template <typename T>
void writeJoints(std::ostream& out, const T (&values)[state::JOINT_COUNT])
{
    out.precision(std::numeric_limits<T>::max_digits10);
    for (const T& value : values)
        out << value << " ";
    out << "\n";
}

// The name as one word that cannot end the record: blanks and '#' become '_'.
std::string oneWord(const std::string& name)
{
    if (name.empty())
        return "_";
    std::string word = name;
    for (char& c : word)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '#')
            c = '_';
    return word;
}
} // namespace

bool action::load(std::istream& in)
{
    LogStream& log = Logger()["TrainerLog"];
    std::string newName;
    int count = 0, newRepeat = 0;
    if (!(in >> newName >> count >> newRepeat) || count < 0)
        return false;
    log << "name: " << newName << " number: " << count << " repeat: " << newRepeat << std::endl;
    // States are read one by one, so that a count the text does not hold
    // fails at its end instead of allocating it all.
    std::vector<state> newStates;
    for (int i = 0; i < count; ++i)
    {
        state st;
        if (!(in >> st.min_time >> st.arr))
            return false;
        log << " min_time: " << st.min_time << " arr[" << i << "]: " << st.arr << std::endl;
        if (!readJoints(in, st.angle, "angle: ", log) || !readJoints(in, st.gain, " gain: ", log)
            || !readJoints(in, st.precision, " precision[i]: ", log) || !readJoints(in, st.imp, " imp[i]: ", log))
            return false;
        newStates.push_back(st);
    }
    char end = 0;
    if (!(in >> end) || end != '#')
        return false;
    name = newName;
    repeat = newRepeat;
    states.swap(newStates);
    return true;
}

void action::save(std::ostream& out) const
{
    const auto oldPrecision = out.precision();
    out << oneWord(name) << "\n" << states.size() << " " << repeat << "\n";
    for (const state& st : states)
    {
        out.precision(std::numeric_limits<double>::max_digits10);
        out << st.min_time << " " << st.arr << "\n";
        writeJoints(out, st.angle);
        writeJoints(out, st.gain);
        writeJoints(out, st.precision);
        writeJoints(out, st.imp);
    }
    out << "#\n" << std::endl;
    out.precision(oldPrecision);
}
