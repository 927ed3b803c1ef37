#include "topology/tee_leg_walkers.h"

#include <string>

#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// The legs of a tee by the direction in which the walker arrives; each leg is the direction in
// which the walker leaves the tee into it.
struct TeeLegs {
  int code;
  std::string_view arriving;
  std::string_view leg_a, leg_b;
};

constexpr TeeLegs TEE_LEGS[] = {
    {511, DIR_DOWN, DIR_RIGHT, DIR_DOWN},  {511, DIR_LEFT, DIR_DOWN, DIR_UP},    {511, DIR_UP, DIR_UP, DIR_RIGHT},
    {512, DIR_RIGHT, DIR_RIGHT, DIR_DOWN}, {512, DIR_LEFT, DIR_DOWN, DIR_LEFT},  {512, DIR_UP, DIR_LEFT, DIR_RIGHT},
    {513, DIR_RIGHT, DIR_UP, DIR_DOWN},    {513, DIR_DOWN, DIR_DOWN, DIR_LEFT},  {513, DIR_UP, DIR_LEFT, DIR_UP},
    {514, DIR_RIGHT, DIR_UP, DIR_RIGHT},   {514, DIR_LEFT, DIR_LEFT, DIR_UP},    {514, DIR_DOWN, DIR_RIGHT, DIR_LEFT},
};

// The two ports tested, in order, when an upstream walk passes a tee that is not the one sought:
// each named by the direction out through it; the walk turns into a port where the medium enters.
struct UpstreamTurn {
  int code;
  std::string_view arriving;
  std::string_view first, second;
};

constexpr UpstreamTurn UPSTREAM_TURNS[] = {
    {511, DIR_DOWN, DIR_RIGHT, DIR_DOWN}, {511, DIR_LEFT, DIR_UP, DIR_DOWN},    {511, DIR_UP, DIR_UP, DIR_RIGHT},
    {512, DIR_LEFT, DIR_LEFT, DIR_DOWN},  {512, DIR_UP, DIR_LEFT, DIR_RIGHT},   {512, DIR_RIGHT, DIR_DOWN, DIR_RIGHT},
    {513, DIR_DOWN, DIR_LEFT, DIR_DOWN},  {513, DIR_RIGHT, DIR_UP, DIR_DOWN},   {513, DIR_UP, DIR_UP, DIR_LEFT},
    {514, DIR_DOWN, DIR_LEFT, DIR_RIGHT}, {514, DIR_LEFT, DIR_UP, DIR_LEFT},    {514, DIR_RIGHT, DIR_UP, DIR_RIGHT},
};

std::string_view opposite(std::string_view d) {
  if (d == DIR_UP) return DIR_DOWN;
  if (d == DIR_DOWN) return DIR_UP;
  if (d == DIR_LEFT) return DIR_RIGHT;
  if (d == DIR_RIGHT) return DIR_LEFT;
  return "";
}

// The tee port map of the port that a walker leaving in `out` passes.
const std::string& tee_port_word(std::string_view out, int x, int y) {
  if (out == DIR_UP) return mark_at(tee_flow_top, x, y);
  if (out == DIR_RIGHT) return mark_at(tee_flow_right, x, y);
  if (out == DIR_DOWN) return mark_at(tee_flow_bottom, x, y);
  if (out == DIR_LEFT) return mark_at(tee_flow_left, x, y);
  return ComponentStore::empty_text();
}

// On the tee under the walker: turns walk_direction into leg a or leg b when the walker arrived
// by a port of the tee; otherwise it stays.
void turn_into_leg(bool leg_a) {
  const int code = code_at(walk_x, walk_y);
  for (const TeeLegs& t : TEE_LEGS)
    if (t.code == code && walk_direction == t.arriving) {
      walk_direction = leg_a ? t.leg_a : t.leg_b;
      return;
    }
}

// On a tee passed by an upstream walk: turns into the port where the medium enters; when it
// enters through both tested ports the second decides, through neither the direction stays.
void turn_against_flow() {
  const int code = code_at(walk_x, walk_y);
  for (const UpstreamTurn& t : UPSTREAM_TURNS) {
    if (t.code != code || walk_direction != t.arriving) continue;
    std::string_view turn = walk_direction;
    for (std::string_view out : {t.first, t.second})
      if (tee_port_word(out, walk_x, walk_y) == opposite(out)) turn = out;
    walk_direction = turn;
    return;
  }
}

void start_walk(int x, int y, bool upstream) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (upstream) reverse_walk_direction();
}

void step_into_leg_and_report() {
  step_walker();
  found_x = walk_x;
  found_y = walk_y;
}

void follow_leg_upstream(int x, int y, bool leg_a) {
  start_walk(x, y, true);
  WalkGuard guard;
  while (guarded_step(guard)) {
    if (is_tee(code_at(walk_x, walk_y))) {
      if (walk_x == wk_end1_kind_x && walk_y == wk_end1_kind_y) {
        turn_into_leg(leg_a);
        step_into_leg_and_report();
        return;
      }
      turn_against_flow();
    }
    if (walk_x == x && walk_y == y) return;
  }
}

void follow_leg_downstream(int x, int y, bool leg_a) {
  // Every walk answers for its own leg: a port without a recorded flow, or a walk that does not
  // reach the tee, leaves no relation, never the one of an earlier walk.
  std::string& relation = leg_a ? wk_tee_leg_a_relation : wk_tee_leg_b_relation;
  relation.clear();
  start_walk(x, y, false);
  WalkGuard guard;
  while (guarded_step(guard)) {
    if (walk_x == wk_end2_kind_x && walk_y == wk_end2_kind_y) {
      if (is_tee(code_at(walk_x, walk_y))) turn_into_leg(leg_a);
      const std::string& word = tee_port_word(walk_direction, walk_x, walk_y);
      if (!word.empty() && word == walk_direction)
        relation = TEE_LEG_AWAY;
      else if (!word.empty() && word == opposite(walk_direction))
        relation = TEE_LEG_TOWARDS;
      step_into_leg_and_report();
      return;
    }
    if (walk_x == x && walk_y == y) return;
  }
}

}  // namespace

void follow_tee_first_leg_upstream(int x, int y) { follow_leg_upstream(x, y, true); }
void follow_tee_second_leg_upstream(int x, int y) { follow_leg_upstream(x, y, false); }
void follow_tee_first_leg_downstream(int x, int y) { follow_leg_downstream(x, y, true); }
void follow_tee_second_leg_downstream(int x, int y) { follow_leg_downstream(x, y, false); }

}  // namespace veskaro
