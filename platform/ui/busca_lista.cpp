#include "platform/ui/busca_lista.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>

namespace talvex::ui {

namespace {

constexpr qint64 kPausaMs = 1000;

class BuscaPorPrefixo : public QObject {
public:
    explicit BuscaPorPrefixo(QComboBox* lista) : QObject(lista), m_lista(lista) {
        m_lista->installEventFilter(this);
        m_lista->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress || m_lista->isEditable())
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool noPopup = alvo == m_lista->view();
        if (tecla->key() == Qt::Key_Backspace) {
            if (m_digitado.isEmpty())
                return false;
            m_digitado.chop(1);
            m_relogio.restart();
            if (!m_digitado.isEmpty())
                escolher(noPopup);
            return true;
        }
        const QString texto = tecla->text();
        if (texto.isEmpty() || !texto.at(0).isPrint())
            return false;
        if (!m_relogio.isValid() || m_relogio.elapsed() > kPausaMs)
            m_digitado.clear();
        // A space opening the list, or any letter, belongs to the search once it has begun.
        if (texto == QLatin1String(" ") && m_digitado.isEmpty())
            return false;
        m_digitado += texto;
        m_relogio.restart();
        escolher(noPopup);
        return true;
    }

private:
    void escolher(bool noPopup) {
        const QString procurado = TextoDeBusca(m_digitado);
        for (int i = 0; i < m_lista->count(); ++i) {
            if (!TextoDeBusca(m_lista->itemText(i)).startsWith(procurado))
                continue;
            // Typed into the open list, the list closes on the item found: left open, the row under a
            // resting mouse pointer took the highlight as the list scrolled, and Enter chose that one.
            if (noPopup)
                m_lista->hidePopup();
            if (i != m_lista->currentIndex()) {
                m_lista->setCurrentIndex(i);
                emit m_lista->activated(i);
            }
            return;
        }
    }

    QComboBox* m_lista;
    QString m_digitado;
    QElapsedTimer m_relogio;
};

} // namespace

QString TextoDeBusca(const QString& texto) {
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toCaseFolded();
}

void InstalarBuscaPorPrefixo(QComboBox* lista) {
    new BuscaPorPrefixo(lista);
}

} // namespace talvex::ui
