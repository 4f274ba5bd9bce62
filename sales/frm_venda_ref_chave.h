#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLabel;
class QWidget;
class TDataSet;
class TDBGrid;
class TDataSource;

namespace talvex::sales {

class VendaDados;

// The NF-e access keys a return refers to ("Chave NFe Referenciada p/ devolução:"), rows of REF_CHAVE_NFE
// of the sale. They are written on the sale's own connection, so they are saved by the sale's save and undone
// when its edit is abandoned, in the same transaction as the rest of the sale.
class RefChaveNFeVenda : public QObject {
    Q_OBJECT
public:
    RefChaveNFeVenda(VendaDados& dados, QWidget* pai);
    ~RefChaveNFeVenda() override;

    // The message for a key that is not 44 digits.
    static QString MensagemChaveInvalida();
    // The digits of a key typed or pasted with spaces, dots or dashes; empty when it is not 44 digits.
    static QString ChaveValida(const QString& texto);

    QWidget* Painel = nullptr;
    TDBGrid* Grade = nullptr;

    // The keys can be added, changed and removed only while the sale is being edited.
    void AtualizarEstado(bool editando);
    // A new key row of the sale.
    void Incluir();
    // Removes the current key.
    void Excluir();
    // Posts a key being typed; false (with the message shown) when it is refused, and the key stays in edit.
    bool PostarPendente();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    VendaDados& m_dados;
    std::unique_ptr<TDataSource> m_fonte;
};

} // namespace talvex::sales
