#pragma once

#include "comm/agenda_dados.h"
#include "platform/ui/edicao_pendente.h"

#include <QWidget>
#include <memory>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;
class TDBConnection;

// One agenda per employee with its appointments; a calendar and a day/month/year filter choose which are
// listed. Overdue appointments are red, done ones green.
class TfrmAgenda : public QWidget, public talvex::ui::IEdicaoTela {
    Q_OBJECT
public:
    // On the data module's work connection.
    explicit TfrmAgenda(QWidget* parent = nullptr);
    TfrmAgenda(QWidget* parent, TDBConnection* conexao);
    ~TfrmAgenda() override;

    talvex::comm::AgendaDados& Dados() { return *m_dados; }

    QLineEdit* edtCodAgenda = nullptr;
    QComboBox* cbxFuncionario = nullptr;
    QLineEdit* edtCodFuncionario = nullptr;
    QLineEdit* edtConsultaCodAgenda = nullptr;
    QPushButton *btnPrimeiro = nullptr, *btnAnterior = nullptr, *btnProximo = nullptr, *btnUltimo = nullptr;
    QPushButton *btnIncluir = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr, *btnExcluir = nullptr,
                *btnAlterar = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *btnIncluirItem = nullptr, *btnExcluirItem = nullptr, *btnAlterarItem = nullptr,
                *btnSalvarItem = nullptr, *btnCancelarItem = nullptr;
    QCalendarWidget* MonthCalendar1 = nullptr;
    QRadioButton *rbDiario = nullptr, *rbMensal = nullptr, *rbAnual = nullptr;

    void ListarItens();
    void ConsultarCodigo();

    // The tab host asks before an agenda being added or changed is lost.
    bool EmEdicao() const override { return m_dados->EmEdicao(); }
    bool SalvarEdicao() override;
    void DescartarEdicao() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montar();
    void montarCabecalho(QVBoxLayout* raiz);
    void montarCompromissos(QVBoxLayout* raiz);
    void ligarAgenda();
    void ligarCompromissos();
    void mostrarAgenda();
    void estadoBotoes();
    void acao(const std::function<void()>& f);
    void celulaAlterada(int linha, int coluna);
    int indiceDaLinha(int linha) const;
    talvex::comm::TFiltroAgenda filtro() const;

    std::unique_ptr<talvex::comm::AgendaDados> m_dados;
    bool m_listando = false;
    int m_itemEmEdicao = -1; // the appointment whose values m_copia holds, for "Cancelar Compromisso"
    talvex::comm::ItemAgenda m_copia;
    bool m_copiaNova = false;
};
