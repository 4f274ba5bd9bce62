/*
 * Plays the manager's side of the TEF file exchange on a thread of its own, so that a test can
 * call the client as usual and have it answered. The thread looks for a request about every 20 ms
 * until the destructor sets the stop flag and joins it.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <atomic>
#include <thread>

// A file-exchange manager: takes IntPos.001 from its request folder and acknowledges it in IntPos.Sts.
class FakeTefManager {
public:
    FakeTefManager(const QString& req, const QString& resp)
        : m_thread([this, req, resp] {
              while (!m_stop) {
                  QFile in(QDir(req).filePath("IntPos.001"));
                  if (in.open(QIODevice::ReadOnly)) {
                      const QByteArray body = in.readAll();
                      in.close();
                      QFile::remove(in.fileName());
                      QByteArray answer;
                      for (const QByteArray& line : body.split('\n'))
                          if (line.startsWith("000-000") || line.startsWith("001-000"))
                              answer += line.trimmed() + "\r\n";
                      answer += "999-999 = 0\r\n";
                      // QSaveFile gives the file its name only on commit, so a client polling for
                      // IntPos.Sts never reads half an answer.
                      QSaveFile out(QDir(resp).filePath("IntPos.Sts"));
                      out.open(QIODevice::WriteOnly);
                      out.write(answer);
                      out.commit();
                      ++requests;
                      lastRequest = body;
                  }
                  QThread::msleep(20);
              }
          }) {}
    ~FakeTefManager() {
        m_stop = true;
        m_thread.join();
    }
    std::atomic<int> requests{0};
    QByteArray lastRequest;

private:
    std::atomic<bool> m_stop{false};
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // exist by then.
    std::thread m_thread;
};
