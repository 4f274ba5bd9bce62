/*
 * Writes owner-only files in two ways, a full replacement through a temporary file and a rename,
 * or an append in place; both report failure by returning false.
 */
#include "platform/base/private_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool WritePrivateFile(const QString& path, const QByteArray& data, QString* error) {
    const QByteArray destino = QFile::encodeName(path);
    QByteArray tmpl = destino + ".XXXXXX";
    const auto falha = [&](int codigo) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(codigo));
        return false;
    };
    // mkostemp fills in the X's of tmpl itself, so the later rename and unlink use the real name.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC); // created with permission 0600, whatever the umask
    if (fd < 0)
        return falha(errno);
    qsizetype escrito = 0;
    while (escrito < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + escrito, size_t(data.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escrito += n;
    }
    int codigo = escrito == data.size() ? 0 : (errno ? errno : EIO);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!codigo && ::fsync(fd) != 0)
        codigo = errno;
    if (::close(fd) != 0 && !codigo)
        codigo = errno;
    if (!codigo && ::rename(tmpl.constData(), destino.constData()) != 0)
        codigo = errno;
    if (codigo) {
        ::unlink(tmpl.constData());
        return falha(codigo);
    }
    return true;
}

bool AppendPrivateFile(const QString& path, const QByteArray& data) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // O_APPEND puts the bytes at the current end, whatever other processes added; a short write
    // counts as failure.
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == ssize_t(data.size());
    return ::close(fd) == 0 && ok;
}
