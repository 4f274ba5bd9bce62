#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TCustomIniFile;

// What the payment and the receipt dialogs share: the means, the account row, the buttons, the confirmation
// and the rule that leaving unsettled rolls everything back. The subclass names what differs (captions,
// messages, its own settlement object) and owns the amounts.
class TfrmQuitacao : public QDialog {
    Q_OBJECT
public:
    QGroupBox* GroupTipoPagamento = nullptr;
    QButtonGroup* RadioGroupTipoPagamento = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QCheckBox* CheckBoxCCUnico = nullptr;
    QPushButton *BitBtnCH = nullptr, *BitBtnCalculadora = nullptr, *BitBtnPagar = nullptr;

    void reject() override;

protected:
    // The words of one side: the group's caption, the confirming button, the question before settling, the
    // message when no means is chosen and the question before leaving unsettled.
    struct Textos {
        QString Opcoes, Confirmar, Pergunta, SemMeio, Sair;
    };
    TfrmQuitacao(const Textos& textos, QWidget* parent);

    // Rolls back the settlement (nothing written is kept).
    virtual void Desistir() = 0;

    // The means on top of raiz; returns the grid for the amounts under them.
    QGridLayout* MontarTopo(QVBoxLayout* raiz);
    // The account row on linha of grade, obs under "Observações:" and the buttons.
    void MontarRodape(QVBoxLayout* raiz, QGridLayout* grade, int linha, QPlainTextEdit* obs,
                      TCustomIniFile& ini);

    // Chooses meio through escolher; meioAtual is the means kept afterwards. False (the means unmarked,
    // "Caixa FECHADO" when none is kept) when it was refused.
    bool MarcarMeio(int meio, const std::function<bool(int)>& escolher,
                    const std::function<int()>& meioAtual);
    // Before settling: a means chosen and, where precisaConta says so, an account (put in codCC).
    bool ConferirMeioEConta(int meio, int& codCC, const std::function<bool()>& precisaConta);
    // Asks the question before settling; on "no" everything is rolled back and the dialog closes.
    bool Confirmado();
    // Runs efetuar; after the commit recibo then atualizar, after a change elsewhere only atualizar.
    void Concluir(const std::function<void()>& efetuar, const std::function<void()>& recibo,
                  const std::function<void()>& atualizar);

    void closeEvent(QCloseEvent* e) override;

    bool m_encerrado = false; // settled or given up: nothing left to roll back

private:
    // Asks before leaving unsettled; true when the dialog may go (everything rolled back).
    bool podeSair();
    Textos m_textos;
};
