/*
 * Ties trainer joint indices to effector names and searches them linearly for a perceptor name.
 */
#include "Trainer_Client/command.h"

#include <iostream>

const char* const joint_number_to_name[TRAINER_JOINT_COUNT] = {
    "rae1", "lae1", "rae2", "lae2", "rae3", "lae3", "rae4", "lae4", "rle1", "lle1", "rle2",
    "lle2", "rle3", "lle3", "rle4", "lle4", "rle5", "lle5", "rle6", "lle6", "he1",  "he2",
};

void joint_name_to_number(const std::string& name, int& index, int&)
{
    // Perceptor names are the effector names with "j" for "e".
    for (int i = 0; i < TRAINER_JOINT_COUNT; ++i)
    {
        std::string perceptor = joint_number_to_name[i];
        // The letter to swap is second to last in both name lengths: "rae1" becomes "raj1", "he2"
        // becomes "hj2".
        perceptor[perceptor.size() - 2] = 'j';
        if (perceptor == name)
        {
            index = i;
            return;
        }
    }
    std::cerr << "joint_name_to_number" << std::endl;
}
