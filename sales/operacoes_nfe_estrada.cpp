/*
 * Connects the desk's invoice road to the operations on issued documents and builds their panel in
 * the desk's tab. The road works on one current sale, while the operations name a sale by its
 * code, so the adapter moves the road to that sale before it loads, writes or queries. Montar
 * creates the adapter, the operations that use it and the panel that uses them, and then gives the
 * panel ownership of the first two. The desk and the road are held by reference throughout and
 * must outlive the panel.
 */
#include "sales/operacoes_nfe_estrada.h"

#include "fiscal/nfe/conversao_nfe.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/xml/xml_util.h"
#include "sales/estrada_nfe.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_cons_venda_operacoes.h"

#include <QRegularExpression>
#include <QVBoxLayout>

using namespace talvex::sales;

namespace {

class EstradaDaMesa : public EstradaOperacoesNFe {
public:
    EstradaDaMesa(EstradaNFe& estrada, PreencherGrade preencher)
        : m_estrada(estrada), m_preencher(std::move(preencher)) {}

    TRUVeNFe& Componente() override { return m_estrada.Componente(); }
    // The sales live in the company's work database, never in the company list.
    TDBConnection& Conexao() override { return m_estrada.Conexao(); }
    RUVeNFeConversao::TDFeModeloDF ModeloDF() const override { return m_estrada.ModeloDF(); }
    talvex::fiscal::TabelaDocumentoNFe Tabela() const override {
        return {QStringLiteral("VENDAS"), QStringLiteral("CODVENDA")};
    }
    QString CPFCNPJEmpresaDigitos() const override { return m_estrada.CNPJEmpresa(); }
    // The road's loader takes no code and reads the current sale, so without the positioning it
    // would load whichever sale was current before.
    void CarregarDados(int codVenda) override {
        posicionar(codVenda);
        m_estrada.CarregarDadosSaida();
    }
    bool CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes,
                              bool comEvento) override {
        return m_estrada.CarregarXMLDocumento(chave, ano, mes, comEvento);
    }
    QString CaminhoXML() const override { return m_estrada.CaminhoXML(); }
    // The positioning decides which row is written; leaving it out would put the columns on
    // another sale.
    void GravarColunas(int codVenda, const QVariantMap& colunas) override {
        posicionar(codVenda);
        m_estrada.GravarColunasSaida(colunas);
    }
    // Sales are queried one by one, and the road stays on the last. A code that is not found
    // raises and leaves the rest unqueried, while the answers before it have been handled.
    void Consultar(const QList<int>& codigos) override {
        for (int cod : codigos) {
            posicionar(cod);
            m_estrada.ConsultarSaidaAtual();
        }
    }
    void PreencherGradeDocumentos() override {
        // The callback is optional; calling an empty std::function would throw.
        if (m_preencher)
            m_preencher();
    }

private:
    // Raises instead of returning a flag, so no caller can go on with the wrong sale current.
    void posicionar(int codVenda) {
        if (!m_estrada.CarregarSaida(QString::number(codVenda)))
            throw ERUVeException(QStringLiteral("Saída %1 não encontrada.").arg(codVenda));
    }

    EstradaNFe& m_estrada;
    PreencherGrade m_preencher;
};

} // namespace

std::unique_ptr<EstradaOperacoesNFe> talvex::sales::EstradaOperacoesDaMesa(EstradaNFe& estrada,
                                                                           PreencherGrade preencher) {
    return std::make_unique<EstradaDaMesa>(estrada, std::move(preencher));
}

FrmConsVendaOperacoes* talvex::sales::FrmConsVendaOperacoes::Montar(Tfrmconsvenda& mesa, EstradaNFe& estrada,
                                                                    std::function<int()> saidaAtual,
                                                                    std::function<void()> preencherGrade) {
    auto ligacao = EstradaOperacoesDaMesa(estrada, std::move(preencherGrade));
    auto operacoes = std::make_unique<OperacoesNFe>(*ligacao);
    auto* painel = new FrmConsVendaOperacoes(*operacoes, mesa.AbaNFe());
    // Moving a unique_ptr leaves the object at its address, so the references taken above to the
    // adapter and the operations stay valid. Without these two moves both would be destroyed on
    // return.
    painel->m_estradaPropria = std::move(ligacao);
    painel->m_operacoesProprias = std::move(operacoes);
    // The selection is read at each call, not when the panel is built. An id that is not a number
    // becomes 0.
    painel->SaidasSelecionadas = [&mesa] {
        QList<int> r;
        for (const QString& c : mesa.SaidasID())
            r << c.toInt();
        return r;
    };
    painel->SaidaAtual = std::move(saidaAtual);
    // These callbacks capture the road by reference, so later changes to its recipients, subject
    // or message reach the panel.
    painel->Destinatarios = [&estrada] { return estrada.DestinatariosEmail; };
    painel->DestinatarioSelecionado = [&estrada] { return estrada.DestinatarioSelecionado; };
    painel->Assunto = [&estrada] { return estrada.AssuntoEmail; };
    // The message is split into lines at LF, with or without a CR before it, so text with either
    // line ending gives the same list.
    painel->Mensagem = [&estrada] {
        return estrada.MensagemEmail.split(QRegularExpression(QStringLiteral("\r?\n")));
    };
    mesa.LayoutAbaNFe()->addWidget(painel);
    return painel;
}
