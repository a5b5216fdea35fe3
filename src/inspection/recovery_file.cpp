#include "inspection/recovery_file.h"

#include "common/native_file.h"
#include "common/qt_text.h"
#include "common/utf8_path.h"
#include "inspection/atomic_file.h"
#include "inspection/inspection_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString Prefix = QStringLiteral("recovery-");
const QString Suffix = QStringLiteral(".naporis");

// The lock beside a recovery file, held by the program the file belongs to.
std::shared_ptr<common::HeldLock> LockOf(const QString& path) {
    return std::make_shared<common::HeldLock>(
        common::PathFromQString(path + QStringLiteral(".lock")));
}

} // namespace

RecoveryFile::RecoveryFile(const QString& folder) : folder_(folder) {
    worker_.setMaxThreadCount(1); // one at a time, in the order asked
    QDir().mkpath(folder);
    // A name of its own: the time and the process.
    for (int attempt = 0; attempt < 100 && !(lock_ && lock_->Held()); ++attempt) {
        path_ = QDir(folder).filePath(
            Prefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
            QStringLiteral("-%1-%2").arg(QCoreApplication::applicationPid()).arg(attempt) + Suffix);
        if (QFileInfo::exists(path_))
            continue;
        lock_ = LockOf(path_);
    }
}

RecoveryFile::~RecoveryFile() {
    Wait();
}

QList<RecoveryFile::Left> RecoveryFile::LeftBehind() {
    QList<Left> found;
    const QFileInfoList files =
        QDir(folder_).entryInfoList({Prefix + QStringLiteral("*") + Suffix}, QDir::Files);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(path_).absoluteFilePath())
            continue;
        auto lock = LockOf(path);
        if (!lock->Held())
            continue; // its program is still running
        left_.append({path, lock});
        found.append({path, file.lastModified()});
    }
    std::sort(found.begin(), found.end(),
              [](const Left& a, const Left& b) { return a.written > b.written; });
    return found;
}

void RecoveryFile::Adopt(const Left& left) {
    for (qsizetype i = 0; i < left_.size(); ++i) {
        if (left_[i].first != left.path)
            continue;
        Wait();
        QFile::remove(path_);
        if (lock_)
            lock_->RemoveFile();
        path_ = left.path;
        lock_ = left_[i].second;
        left_.removeAt(i);
        return;
    }
}

void RecoveryFile::Discard(const Left& left) {
    for (qsizetype i = 0; i < left_.size(); ++i) {
        if (left_[i].first != left.path)
            continue;
        QFile::remove(left.path);
        left_[i].second->RemoveFile();
        left_.removeAt(i);
        return;
    }
}

void RecoveryFile::Release() {
    left_.clear();
}

void RecoveryFile::Write(std::string bytes) {
    worker_.start([path = common::PathFromQString(path_), bytes = std::move(bytes)] {
        try {
            inspection::WriteFileAtomically(path, bytes);
        } catch (const std::exception&) {
            // A recovery file that cannot be written is no reason to disturb the user:
            // the entries are still on screen, and saving reports its own failures.
        }
    });
}

void RecoveryFile::Remove() {
    worker_.start([path = common::PathFromQString(path_)] {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    });
}

void RecoveryFile::Finish() {
    Remove();
    Wait();
    if (lock_)
        lock_->RemoveFile();
    lock_.reset();
}

void RecoveryFile::Wait() {
    worker_.waitForDone();
}
