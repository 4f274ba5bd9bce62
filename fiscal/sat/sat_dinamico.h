#pragma once

// The drivers over the SAT maker's shared library: each command calls the library function of its name with
// the session, the activation code (asked for at each call) and its own arguments. The two conventions the
// makers ship are one on x86-64 Linux, so both drivers share the loader and differ in their model name.

#include "fiscal/sat/sat_class.h"

#include <array>

namespace talvex::sat {

class SATBiblioteca : public TRUVeSATClass {
public:
    SATBiblioteca(TRUVeSAT& AOwner, const QString& AModeloStr);
    ~SATBiblioteca() override;

    void LoadDLLFunctions() override;
    void UnLoadDLLFunctions() override;

    QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) override;
    QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) override;
    QByteArray AtualizarSoftwareSAT() override;
    QByteArray BloquearSAT() override;
    QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) override;
    QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
    QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) override;
    QByteArray ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QByteArray ConsultarSAT() override;
    QByteArray ConsultarStatusOperacional() override;
    QByteArray DesbloquearSAT() override;
    QByteArray EnviarDadosVenda(const QByteArray& dadosVenda) override;
    QByteArray ExtrairLogs() override;
    QByteArray TesteFimAFim(const QByteArray& dadosVenda) override;
    QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                      const QByteArray& novoCodigo) override;
    QByteArray ConsultarUltimaSessaoFiscal() override;

    // The library's functions, in the order they are resolved.
    enum Funcao {
        fAssociarAssinatura,
        fAtivarSAT,
        fAtualizarSoftwareSAT,
        fBloquearSAT,
        fCancelarUltimaVenda,
        fComunicarCertificadoICPBRASIL,
        fConfigurarInterfaceDeRede,
        fConsultarNumeroSessao,
        fConsultarSAT,
        fConsultarStatusOperacional,
        fDesbloquearSAT,
        fEnviarDadosVenda,
        fExtrairLogs,
        fTesteFimAFim,
        fTrocarCodigoDeAtivacao,
        fConsultarUltimaSessaoFiscal,
        fTotal
    };
    static const char* nomeFuncao(Funcao f);
    bool carregada(Funcao f) const { return FFuncoes[f] != nullptr; }

private:
    template <class... A> QByteArray chamar(Funcao f, const A&... args);
    std::array<void*, fTotal> FFuncoes{};
};

} // namespace talvex::sat

class TRUVeSATDinamico_cdecl : public talvex::sat::SATBiblioteca {
public:
    explicit TRUVeSATDinamico_cdecl(TRUVeSAT& AOwner)
        : SATBiblioteca(AOwner, QStringLiteral("Emulador_SAT_Dinamico_cdecl")) {}
};

class TRUVeSATDinamico_stdcall : public talvex::sat::SATBiblioteca {
public:
    explicit TRUVeSATDinamico_stdcall(TRUVeSAT& AOwner)
        : SATBiblioteca(AOwner, QStringLiteral("Emulador_SAT_Dinamico")) {}
};
