// A probe that a real-window test loads into the window program through Qt's generic plugins,
// to read what the program's message boxes say: with QT_PLUGIN_PATH naming the folder that holds
// generic/ with this plugin, and QT_QPA_GENERIC_PLUGINS=quorvaneboxprobe:LOG, it appends the
// title and the text of every message box, as the box comes up, to the file LOG, one line a box
// ("Quorvane: Cannot read ..."). The program is not changed; no one else loads it.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>

namespace {

class TBoxLog : public QObject {
public:
    TBoxLog(const QString& path, QObject* parent) : QObject(parent), path_(path) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                QFile log(path_);
                if (log.open(QIODevice::Append)) {
                    const QString line = box->windowTitle() + ": " + box->text();
                    log.write(line.simplified().toUtf8() + '\n');
                }
            }
        return QObject::eventFilter(watched, event);
    }

private:
    QString path_;
};

} // namespace

class TBoxProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "BoxProbe.json")

public:
    // Called as the program's application object is made; `log` is what follows the plugin's
    // key and the colon.
    QObject* create(const QString& key, const QString& log) override {
        if (key.compare("quorvaneboxprobe", Qt::CaseInsensitive) != 0 || log.isEmpty())
            return nullptr;
        auto* probe = new TBoxLog(log, nullptr);
        QCoreApplication::instance()->installEventFilter(probe);
        return probe;
    }
};

#include "BoxProbe.moc"
