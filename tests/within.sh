# Sourced by the test scripts: within SECONDS WHAT COMMAND... runs the
# command with a deadline. Past it the command is ended and named, on
# standard error so that a command substitution does not take the message,
# after the script's within_label; its status (timeout's 124, or 137 once it
# had to kill) then fails the script as any other failure does. In the
# foreground, so that ^C from a terminal still reaches the command and a
# program that takes the terminal (apt-get, Wine) has it; what the command
# started beyond itself is each script's to end on exit.
within() {
    local seconds=$1 what=$2 status=0
    shift 2
    timeout --foreground --kill-after=10 "$seconds" "$@" || status=$?
    case $status in 124 | 137) echo "${within_label:-test}: $what within $seconds s" >&2 ;; esac
    return "$status"
}
