#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class TDBConnection;

namespace talvex::comm {

enum class TFiltroAgenda { Diario, Mensal, Anual };

struct ItemAgenda {
    int N_ITEM = 0;
    QDateTime DATA_COMPROMISSO;
    QString DESCRICAO;
    bool EFETIVADO = false;
};

enum class CorCompromisso { Padrao, Vermelho, Verde };
// Done: green; its time reached and not done: red.
CorCompromisso CorDoCompromisso(const ItemAgenda& item, const QDateTime& agora);

// The employees' agendas behind the agenda screen. An agenda and its appointments are one unit of work on a
// session of their own: "Salvar" commits both, "Cancelar" drops both, so the work connection's other pending
// work is never committed or lost here. Codes are reserved (and committed) before the agenda is written.
class AgendaDados {
public:
    explicit AgendaDados(TDBConnection& trabalho);
    ~AgendaDados();

    // Employees by name (code, name).
    QList<QPair<int, QString>> Funcionarios();

    // Browsing: the agendas in code order; 0 when there is none.
    void Abrir();
    int Atual() const;
    int CodVend() const { return m_codVend; }
    void Primeiro();
    void Anterior();
    void Proximo();
    void Ultimo();
    // The agenda of a typed code: false when there is none. A text that is no code raises EComunicacao.
    bool Localizar(const QString& codigo);

    bool EmEdicao() const { return m_editando; }
    bool Inserindo() const { return m_inserindo; }
    void Incluir();
    void Alterar();
    void DefinirFuncionario(int codVend);
    void Salvar();
    void Cancelar();
    // Deletes the current agenda with every one of its appointments.
    void Excluir();

    // The appointments of the current agenda, as they stand (with unsaved changes while editing).
    const QList<ItemAgenda>& Itens() const { return m_itens; }
    // Indexes into Itens() of those on the day, month or year of `dia`, in time order.
    QList<int> Listados(const QDate& dia, TFiltroAgenda filtro) const;
    // A new appointment at `agora`, numbered after the last; its index.
    int NovoItem(const QDateTime& agora);
    void AlterarItem(int indice, const ItemAgenda& item);
    void ExcluirItem(int indice);
    void AlternarEfetivado(int indice);

private:
    void carregar(int codigo);
    void exigirEdicao() const;
    int reservarCodigo();

    TDBConnection& m_trabalho;
    std::unique_ptr<TDBConnection> m_sessao;
    QList<int> m_codigos;
    int m_posicao = -1;
    int m_codigo = 0, m_codVend = 0;
    QList<ItemAgenda> m_itens;
    bool m_editando = false, m_inserindo = false;
};

} // namespace talvex::comm
