// What the legacy battle's widgets report to the battle screen, which implements this.
#pragma once

class JumpTo;

class BattleScreenReports {
public:
    virtual ~BattleScreenReports() = default;
    virtual void JumpFinished(bool returning, JumpTo& jump) = 0;
    virtual void partyButtonPressed() = 0;
    virtual void itemsButtonPressed() = 0;
    virtual void runButtonPressed() = 0;
    virtual void playerSelectedSkillAtIndex(int index) = 0;
    virtual void forceSkill(int id) = 0;
};
