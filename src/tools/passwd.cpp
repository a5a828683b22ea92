// Makes the password hash of a new login row: accounts are created outside the program, and
// d2_passw must hold a hash, never the password.
//   quorvane-passwd            reads the password from standard input (one line)
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>
#include "base/Password.h"

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // It takes no argument: one given is never a password, which would then stand in a shell's history.
    if (argc > 1) {
        const bool help = argc == 2 && qstrcmp(argv[1], "--help") == 0;
        fprintf(help ? stdout : stderr, "usage: quorvane-passwd (the password is asked, or read as the first line of standard input)\n");
        return help ? 0 : 2;
    }
    const bool tty = isatty(STDIN_FILENO);
    termios old{};
    if (tty) {
        fprintf(stderr, "Password: ");
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        fprintf(stderr, "\n");
    }
    if (password.isEmpty()) {
        fprintf(stderr, "empty password refused\n");
        return 2;
    }
    QTextStream(stdout) << qv::HashPassword(password) << Qt::endl;
    return 0;
}
