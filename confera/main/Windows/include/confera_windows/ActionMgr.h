// The one QAction of each standard command of the meeting window: member actions 0 to 30 (a
// command on one member) and meeting actions 31 to 89. A window fetches the action of an id each
// time it builds a menu; the fetch refreshes the action's visibility, enabled and check state
// against the engine at that moment (rules in confera_logic/ActionRules.h). The manager never
// reacts to a trigger itself. GUI thread.
#pragma once

#include <QObject>
#include <QVector>

#include "confera_logic/ActionRules.h"

class QAction;
class QActionGroup;
class QWidget;

class ActionMgr : public QObject {
    Q_OBJECT
public:
    static ActionMgr* instance();

    // Creates all 90 actions, once, after the engine started and before the main dialog, and
    // makes them the member actions of the kit's quick member menu.
    void buildAllActions();

    // The member action of id (0..30) refreshed for the member (-1: the local member); null out
    // of range or before buildAllActions.
    QAction* getMemberAction(int id, short termId);
    // The meeting action of id (31..89) refreshed; null out of range or before buildAllActions.
    QAction* getMeetAction(int id);
    // Adds the refreshed member action to widget; false when there is none, or when onlyIfVisible
    // and it is hidden.
    bool addMemberActionTo(QWidget* widget, int id, short termId, bool onlyIfVisible);

    void updateAction(QAction* action, int id, short termId);
    void updateMeetAction(QAction* action, int id);
    // Member actions for the member each was last refreshed for, then every meeting action.
    void updateAllActions();

    // Enabled state first, then the visibility.
    static void setActionState(QAction* action, bool visible, bool enabled);
    // The main-window function a page action belongs to; 14 for any other id.
    static int actionFeature(int actionId);
    // Text, icon and tool tip (the text when the tool tip is empty) of the definition.
    static void initAction(QAction* action, const confera::ActionDefinition& definition);

    // The action of id as it stands, without a refresh (null out of range).
    QAction* action(int id) const;

private:
    ActionMgr();

    confera::LocalStanding localStanding() const;

    QVector<QAction*> m_actions;
    QActionGroup* m_syncGroup = nullptr;
};
