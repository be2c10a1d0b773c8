// PostgreSQL side of the ERP database: the session-private working tables, the stored routines
// and the application role. A routine NAME.PACKAGE.ROUTINE lives as NAME.package__routine.
#include "erp/SchemaSql.h"

namespace erp {

// Each session sees only its own rows of NORVA.CLAUSULA_IN and NORVA.NORVA_SESSION: the tables are
// views over base tables filtered by a session key. The key is the backend's process id plus a
// random token drawn once per session, so a new session that reuses a process id never matches
// the rows an ended one left behind; those are deleted at the session's first write.
const char* const kPgSessionTables = R"SQL(
create function norva.chave_sessao() returns text language plpgsql stable as $$
declare
    chave text := current_setting('norva.sessao', true);
begin
    if chave is null or chave = '' then
        chave := pg_backend_pid()::text || ':' || md5(random()::text || clock_timestamp()::text);
        perform set_config('norva.sessao', chave, false);
    end if;
    return chave;
end $$;

create function norva.chave_sessao_gravacao() returns text language plpgsql volatile
security definer set search_path = pg_catalog as $$
declare
    atual text := norva.chave_sessao();
begin
    if coalesce(current_setting('norva.sessao_limpa', true), '') = '' then
        delete from norva.clausula_in_sessao d where norva.sessao_encerrada(d.sessao, atual);
        delete from norva.norva_session_sessao d where norva.sessao_encerrada(d.sessao, atual);
        perform set_config('norva.sessao_limpa', '1', false);
    end if;
    return atual;
end $$;

create function norva.sessao_encerrada(sessao text, atual text) returns boolean
language sql stable as $$
    select sessao <> atual
       and (split_part(sessao, ':', 1)::int = pg_backend_pid()
            or not exists (select 1 from pg_catalog.pg_stat_activity a
                            where a.pid = split_part(sessao, ':', 1)::int))
$$;

create table norva.clausula_in_sessao (
    sessao text not null default norva.chave_sessao_gravacao(),
    chave numeric,
    numero numeric,
    data timestamp(0),
    caracter varchar(4000));
create index clausula_in_sessao_chave on norva.clausula_in_sessao (sessao, chave);
create view norva.clausula_in as
select chave, numero, data, caracter from norva.clausula_in_sessao
 where sessao = norva.chave_sessao();

create table norva.norva_session_sessao (
    sessao text not null default norva.chave_sessao_gravacao(),
    name varchar(100),
    c_value varchar(4000),
    n_value numeric);
create index norva_session_sessao_chave on norva.norva_session_sessao (sessao, name);
create view norva.norva_session as
select name, c_value, n_value from norva.norva_session_sessao
 where sessao = norva.chave_sessao();

create view norva.dual as
select 'X'::varchar(1) as dummy, localtimestamp(0) as sysdate, session_user::text as "user";
)SQL";

// permissao_empresa returns 1 when usuario_empresa lists the session user in upper case or '*' for
// the company, else 0. set_empresa stores a null company as '', and get_empresa turns '' back into
// null. mensagem_erro returns the message of the first matching pattern in ordem order; when none
// matches, it strips every message-less pattern and trims. The stock lookups take the latest
// movement, by data and then sequencial_movimento, before midnight after p_data, so a p_data at
// 14:00 still counts a movement at 23:59:59 that day. quantidade_convertida multiplies by the
// unit's fator, or by 1 when no row exists: 10 at fator 2.5 gives 25.
const char* const kPgRoutines = R"SQL(
create function norva.permissao_empresa(p_empresa numeric) returns numeric
language sql stable as $$
    select case when exists (select 1 from norva.usuario_empresa u
                              where u.codigo_empresa = p_empresa
                                and u.usuario in (upper(session_user::text), '*'))
                then 1 else 0 end::numeric
$$;

create function norva.pkg_norva__set_empresa(p_empresa numeric) returns void
language plpgsql as $$
begin
    perform set_config('norva.empresa', coalesce(p_empresa::text, ''), false);
end $$;

create function norva.pkg_norva__get_empresa() returns numeric language sql stable as $$
    select nullif(current_setting('norva.empresa', true), '')::numeric
$$;

create function norva.set_nls_parameters() returns void language plpgsql as $$
begin
    perform set_config('norva.nls_language', 'BRAZILIAN PORTUGUESE', false);
end $$;

create function norva.pkg_erro__mensagem_erro(p_erro text) returns text
language plpgsql stable as $$
declare
    r record;
    texto text := coalesce(p_erro, '');
begin
    for r in select padrao, mensagem from norva.mensagem_erro_padrao
              where mensagem is not null order by ordem loop
        if texto ~* r.padrao then
            return r.mensagem;
        end if;
    end loop;
    for r in select padrao from norva.mensagem_erro_padrao where mensagem is null order by ordem loop
        texto := regexp_replace(texto, r.padrao, '', 'gi');
    end loop;
    return btrim(texto, E' \t\r\n');
end $$;

create function norva_fis.pkg_inconsistencia_contabil__grava_inconsistencia() returns void
language sql as $$
    insert into norva_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from norva_fis.inconsistencia_pendente;
$$;

create function norva_fis.pkg_inconsistencia_contabil__zera_inconsistencia() returns void
language sql as $$
    delete from norva_fis.inconsistencia_pendente;
$$;

create function norva_fis.pkg_conta_contabil__possui_filhos(p_conta numeric) returns numeric
language sql stable as $$
    select case when exists (select 1 from norva_fis.conta_contabil f
                              where f.codigo_conta_pai = p_conta)
                then 1 else 0 end::numeric
$$;

create function norva_mat.pkg_saldo_estoque__ppl_saldo_estoque_atual(
    p_empresa numeric, p_almoxarifado numeric, p_material numeric, p_data timestamp)
returns table (quantidade numeric) language sql stable as $$
    select m.saldo_quantidade from norva_mat.movimento_estoque m
     where m.codigo_almoxarifado = p_almoxarifado and m.codigo_material = p_material
       and m.data < date_trunc('day', p_data) + interval '1 day'
       and m.codigo_empresa = p_empresa
     order by m.data desc, m.sequencial_movimento desc
     limit 1
$$;

-- The stock weight of a material in a warehouse from its latest movement before a moment: one
-- seek on movimento_estoque_saldo.
create function norva_mat.saldo_peso_antes(
    p_material numeric, p_almoxarifado numeric, p_limite timestamp) returns numeric
language sql stable as $$
    select (select m.saldo_peso from norva_mat.movimento_estoque m
             where m.codigo_almoxarifado = p_almoxarifado and m.codigo_material = p_material
               and m.data < p_limite
             order by m.data desc, m.sequencial_movimento desc
             limit 1)
$$;

-- Both give the weight at the end of the day: the statement asks saldo_anterior for the day
-- before a period, and the period's opening stock is that day's closing.
create function norva_mat.saldo_anterior(
    p_material numeric, p_almoxarifado numeric, p_data timestamp) returns numeric
language sql stable as $$
    select norva_mat.saldo_peso_antes(p_material, p_almoxarifado,
                                      date_trunc('day', p_data) + interval '1 day')
$$;

create function norva_mat.estoque_atual_almoxarifado(
    p_material numeric, p_almoxarifado numeric, p_data timestamp) returns numeric
language sql stable as $$
    select norva_mat.saldo_peso_antes(p_material, p_almoxarifado,
                                      date_trunc('day', p_data) + interval '1 day')
$$;

create function norva_mat.custo_medio(
    p_material numeric, p_data timestamp, p_empresa numeric) returns numeric
language sql stable as $$
    select (select m.custo_medio from norva_mat.movimento_estoque m
             where m.codigo_empresa = p_empresa and m.codigo_material = p_material
               and m.data < date_trunc('day', p_data) + interval '1 day'
             order by m.data desc, m.sequencial_movimento desc
             limit 1)
$$;

create function norva_mat.pkg_conta_corrente_estoque__quantidade_convertida(
    p_material numeric, p_quantidade numeric, p_unidade text) returns numeric
language sql stable as $$
    select p_quantidade * coalesce((select c.fator from norva_mat.conversao_unidade c
                                     where c.codigo_material = p_material
                                       and c.codigo_unidade_medida = p_unidade), 1)
$$;
)SQL";

// The application role that the module enables after connecting on its own. Its password (a
// setting of the module) is not checked here: PostgreSQL sets a granted role without one.
const char* const kPgRole = R"SQL(
do $$
begin
    if not exists (select 1 from pg_catalog.pg_roles where rolname = 'norva_user') then
        create role norva_user nologin;
    end if;
    begin
        execute format('grant norva_user to %I', session_user);
    exception when others then
        null;  -- already a member, or a superuser who needs no grant
    end;
end $$;
grant usage on schema norva, norva_fis, norva_mat, norva_ven, norva_fin, norva_ger to norva_user;
grant select on all tables in schema norva, norva_fis, norva_mat, norva_ven, norva_fin, norva_ger
    to norva_user;
revoke all on norva.clausula_in_sessao, norva.norva_session_sessao from norva_user;
grant insert, update, delete on norva.clausula_in, norva.norva_session,
    norva_fis.inconsistencia_contabilizacao, norva_fis.inconsistencia_pendente to norva_user;
)SQL";

}  // namespace erp
