# SPDX-License-Identifier: MIT
# bash completion for moltavo-cli: its options, and file names for EXAMPLE, NEW-NAME and FILE.
_moltavo_cli()
{
    local cur prev words cword
    _init_completion || return

    local i
    for ((i = 1; i < cword; i++)); do
        # After --, even a word that starts with - is a name.
        if [[ ${words[i]} == -- ]]; then
            _filedir
            return
        fi
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-y --yes -n --dry-run -0 --null --verbose -h --help
            --version --' -- "$cur"))
        return
    fi
    _filedir
} &&
    complete -F _moltavo_cli moltavo-cli
